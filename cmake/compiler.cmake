# The language, warnings and sanitizers that every target is built with.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

find_program(QX_CCACHE ccache)
if(QX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QX_CCACHE})
endif()

find_program(QX_MOLD mold)
if(QX_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
add_compile_options(
    -Wall -Wextra -Wmissing-declarations -Wno-missing-field-initializers -Wsuggest-override
    -fno-semantic-interposition -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
)
if(QX_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

if(QX_SANITIZE)
    # The vptr check needs type information that modules hide from each other.
    set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()

if(QX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
    add_link_options(-fsanitize=fuzzer-no-link)
else()
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,defs")
    string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-z,defs")
endif()
