# quvena_include_scope(target folder [RECURSIVE])
#
# Gives a layer's library an include folder of its own: the headers of <folder> (a folder of
# the repository), reachable as "<folder>/Name.h", and nothing else of the repository. A layer
# thus reaches another layer's headers only by linking that layer. The folder holds links to
# the headers, made when CMake configures (and again whenever a header comes or goes).
# RECURSIVE takes in the subfolders too (app/tools belongs to the app); without it a subfolder
# that is a library of its own (office/uno, cli/uno) stays out.
function(quvena_include_scope target folder)
    cmake_parse_arguments(scope "RECURSIVE" "" "" ${ARGN})
    set(source ${PROJECT_SOURCE_DIR}/${folder})
    set(scope_root ${CMAKE_BINARY_DIR}/include/${target})
    if(scope_RECURSIVE)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
    else()
        file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
    endif()
    file(REMOVE_RECURSE ${scope_root})
    foreach(header ${headers})
        set(link ${scope_root}/${folder}/${header})
        get_filename_component(link_folder ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${link_folder})
        file(CREATE_LINK ${source}/${header} ${link} SYMBOLIC)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${scope_root})
    else()
        target_include_directories(${target} PUBLIC ${scope_root})
    endif()
endfunction()
