# Runs `quvena` with no display reachable, the platform left to Qt, X11 named and Wayland named,
# and fails unless it ends with status 1 and a Chinese message on standard error.
foreach(platform "" "xcb" "wayland")
    if(platform STREQUAL "")
        set(choice --unset=QT_QPA_PLATFORM)
    else()
        set(choice "QT_QPA_PLATFORM=${platform}")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${choice} ${QUVENA}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "quvena without a display (platform \"${platform}\") ended with ${status}, not 1:\n${errors}")
    endif()
    if(NOT errors MATCHES "无法连接图形桌面")
        message(FATAL_ERROR "quvena without a display said nothing in Chinese:\n${errors}")
    endif()
endforeach()
