# Build settings shared by every target: link vant_common to get them.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

add_library(vant_common INTERFACE)
target_compile_definitions(vant_common INTERFACE
    QT_USE_QSTRINGBUILDER
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    VANT_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    VANT_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    VANT_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    VANT_VERSION_REVISION=${PROJECT_VERSION_TWEAK})
if(MSVC)
    target_compile_options(vant_common INTERFACE /W4 /utf-8)
    if(VANT_WERROR)
        target_compile_options(vant_common INTERFACE /WX)
    endif()
else()
    target_compile_options(vant_common INTERFACE -Wall -Wextra -Wpedantic)
    if(VANT_WERROR)
        target_compile_options(vant_common INTERFACE -Werror)
    endif()
endif()
