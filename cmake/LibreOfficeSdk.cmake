# The LibreOffice SDK from Debian's libreoffice-dev ships no C++ API headers: generate them
# into the build tree with cppumaker, once per build tree.
set(LO_PROGRAM_DIR /usr/lib/libreoffice/program CACHE PATH "LibreOffice program folder")
set(LO_SDK_DIR /usr/lib/libreoffice/sdk CACHE PATH "LibreOffice SDK folder")
set(LO_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/uno-include)

find_program(CPPUMAKER cppumaker PATHS ${LO_SDK_DIR}/bin NO_DEFAULT_PATH REQUIRED)
if(NOT EXISTS ${LO_GENERATED_INCLUDE}/com/sun/star/uno/XInterface.hpp)
    message(STATUS "Generating UNO headers into ${LO_GENERATED_INCLUDE}")
    execute_process(
        COMMAND ${CPPUMAKER} -Gc -O${LO_GENERATED_INCLUDE}
                ${LO_PROGRAM_DIR}/types.rdb ${LO_PROGRAM_DIR}/types/offapi.rdb
                ${LO_PROGRAM_DIR}/types/oovbaapi.rdb
        RESULT_VARIABLE cppumaker_result)
    if(NOT cppumaker_result EQUAL 0)
        message(FATAL_ERROR "cppumaker failed (${cppumaker_result})")
    endif()
endif()

add_library(LibreOffice::Uno INTERFACE IMPORTED)
target_include_directories(LibreOffice::Uno SYSTEM INTERFACE ${LO_SDK_DIR}/include ${LO_GENERATED_INCLUDE})
target_compile_definitions(LibreOffice::Uno INTERFACE UNX LINUX CPPU_ENV=gcc3)
target_link_directories(LibreOffice::Uno INTERFACE ${LO_SDK_DIR}/lib)
target_link_libraries(LibreOffice::Uno INTERFACE uno_cppuhelpergcc3 uno_cppu uno_sal uno_salhelpergcc3)
# The UNO libraries find the office's own libraries only through this run path, so every
# program carries it, in the build tree and installed alike.
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH ${LO_PROGRAM_DIR})
