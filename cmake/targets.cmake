# What the CMakeLists.txt of a source folder uses. Most folders only add their files to a target of
# binaries.cmake:
#
#     target_sources(drawing PRIVATE
#         undo_record.cpp
#     )
#
# Tests, fuzz targets and benchmarks have their functions in testing.cmake.

set(QX_APP_DIR ${PROJECT_BINARY_DIR}/app)

# Everything that belongs in the folder that the program runs from.
add_custom_target(app ALL)

# Reads every CMakeLists.txt below the given folders, a folder before its sub-folders.
function(qx_add_folders)
    foreach(top IN LISTS ARGN)
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${top}/CMakeLists.txt)
        list(TRANSFORM lists REPLACE "/CMakeLists.txt$" "")
        list(SORT lists)
        foreach(folder IN LISTS lists)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# Puts a program or shared object into the app folder, or into one of its sub-folders.
function(qx_app_binary target file_name)
    cmake_path(GET file_name PARENT_PATH folder)
    cmake_path(GET file_name FILENAME name)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${name} PREFIX "" SUFFIX ""
        RUNTIME_OUTPUT_DIRECTORY ${QX_APP_DIR}/${folder}
        LIBRARY_OUTPUT_DIRECTORY ${QX_APP_DIR}/${folder}
    )
    add_dependencies(app ${target})
endfunction()

# qx_app_files(<sub-folder of the app folder, or .> <file>...) copies files as they are.
function(qx_app_files folder)
    set(copies)
    foreach(file IN LISTS ARGN)
        cmake_path(GET file FILENAME name)
        cmake_path(SET copy NORMALIZE ${QX_APP_DIR}/${folder}/${name})
        add_custom_command(OUTPUT ${copy} DEPENDS ${file} VERBATIM
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${copy})
        list(APPEND copies ${copy})
    endforeach()
    string(MAKE_C_IDENTIFIER "copy_${folder}_${ARGV1}" target)
    add_custom_target(${target} DEPENDS ${copies})
    add_dependencies(app ${target})
endfunction()

# Compiles the *.res files of a folder into "resources/<binary>/ids.h", which the target
# <binary>_ids makes, and into the object library <binary>_resources, which exports the table under
# the given symbol.
function(qx_resources binary folder symbol)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.res)
    set(out ${PROJECT_BINARY_DIR}/generated/resources/${binary})
    file(MAKE_DIRECTORY ${out})
    add_custom_command(OUTPUT ${out}/ids.h ${out}/table.cpp
        COMMAND resource_compiler ${binary} ${symbol} ${out} ${sources}
        DEPENDS resource_compiler ${sources}
        COMMENT "Compiling the resources of ${binary}" VERBATIM)
    add_custom_target(${binary}_ids DEPENDS ${out}/ids.h ${out}/table.cpp)
    add_library(${binary}_resources OBJECT EXCLUDE_FROM_ALL ${out}/table.cpp)
    add_dependencies(${binary}_resources ${binary}_ids)
endfunction()

# qx_module(<module> <file name> <source of TSKVORNMAIN>) links a module's object library into its
# file in the tool folder. The entry point stays out of the object library, so that one test can
# link several modules.
function(qx_module module file_name entry)
    add_library(${module}_entry OBJECT ${entry})
    target_link_libraries(${module}_entry PRIVATE ${module})
    target_compile_definitions(${module}_entry PRIVATE
        $<TARGET_PROPERTY:${module},COMPILE_DEFINITIONS>)
    set_target_properties(${module}_entry PROPERTIES
        CXX_VISIBILITY_PRESET hidden QX_FILE_NAME ${file_name})
    add_dependencies(${module}_entry ${module}_ids)

    add_library(${module}_module MODULE)
    target_link_libraries(${module}_module PRIVATE ${module} ${module}_entry ${module}_resources)
    qx_app_binary(${module}_module QTOOLS/${file_name})
endfunction()
