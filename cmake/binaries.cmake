# The targets that source folders add their files to.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)

set(no_sources ${PROJECT_BINARY_DIR}/generated/empty.cpp)
file(CONFIGURE OUTPUT ${no_sources} CONTENT "")

add_library(platform SHARED ${no_sources})
target_link_libraries(platform PRIVATE Qt6::Widgets Qt6::PrintSupport ${CMAKE_DL_LIBS})
target_compile_definitions(platform PRIVATE QT_NO_KEYWORDS)
qx_app_binary(platform libplatform.so)

# The core library: core/ and framework/.
qx_resources(core resources/core QxCoreResources)
add_library(core SHARED ${no_sources})
target_link_libraries(core PUBLIC platform PRIVATE core_resources)
add_dependencies(core core_ids)
qx_app_binary(core QXRUNX.so)

add_library(clients STATIC ${no_sources})
target_link_libraries(clients PUBLIC core)
set_target_properties(clients PROPERTIES CXX_VISIBILITY_PRESET hidden)

# One object library for each module. Its own sources see QX_IN_<MODULE> defined.
foreach(module drawing libraries simulator timing symboleditor pld report)
    qx_resources(${module} resources/${module} QxModuleResources)
    string(TOUPPER ${module} upper)
    add_library(${module} OBJECT ${no_sources})
    target_link_libraries(${module} PUBLIC clients)
    target_compile_definitions(${module} PRIVATE QX_IN_${upper})
    set_target_properties(${module} PROPERTIES CXX_VISIBILITY_PRESET hidden OPTIMIZE_DEPENDENCIES ON)
    add_dependencies(${module} ${module}_ids)
endforeach()
