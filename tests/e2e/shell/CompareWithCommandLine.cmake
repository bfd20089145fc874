# Runs `quvena ARGS` and `quvena-cli ARGS` with no display reachable (a window would abort the
# program) and fails unless both give the same exit status and output.
function(run_without_display program arguments prefix)
    separate_arguments(argv UNIX_COMMAND "${arguments}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ${program} ${argv}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
    if(errors MATCHES "platform plugin|could not connect to display")
        message(FATAL_ERROR "${program} ${arguments} tried to open a window:\n${errors}")
    endif()
    set(${prefix}_status "${status}" PARENT_SCOPE)
    set(${prefix}_output "${output}" PARENT_SCOPE)
endfunction()

foreach(arguments "--help" "no-such-command")
    run_without_display(${QUVENA} "${arguments}" program)
    run_without_display(${QUVENA_CLI} "${arguments}" cli)
    if(NOT program_status STREQUAL cli_status OR NOT program_output STREQUAL cli_output)
        message(FATAL_ERROR "quvena ${arguments} (${program_status}) differs from quvena-cli (${cli_status}):\n"
                            "${program_output}\n---\n${cli_output}")
    endif()
endforeach()
if(NOT program_status EQUAL 2)
    message(FATAL_ERROR "an unknown command must be a usage error, got ${program_status}")
endif()
