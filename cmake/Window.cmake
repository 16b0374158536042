# The window backend: SDL2 window and input, OpenGL ES 3 renderer (through
# libepoxy), screenshots and text with stb, and DejaVu Sans built into the binary.
file(GLOB SL_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backends/*.cpp)
list(FILTER SL_BACKEND_SOURCES EXCLUDE REGEX ".*/Png\\.cpp$")  # sl_png, built with or without a window
if(NOT SL_BACKEND_SOURCES)
    return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SL_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SL_EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Xlib, for an error handler around GL context creation on X11.
pkg_check_modules(SL_X11 REQUIRED IMPORTED_TARGET x11)

set(SL_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "TrueType font built into the game")
if(NOT EXISTS ${SL_FONT_FILE})
    message(FATAL_ERROR "The UI font ${SL_FONT_FILE} is missing: install the Debian package fonts-dejavu-core")
endif()
set(SL_FONT_CPP ${CMAKE_BINARY_DIR}/generated/EmbeddedFont.cpp)
add_custom_command(
    OUTPUT ${SL_FONT_CPP}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${SL_FONT_FILE} -DOUTPUT=${SL_FONT_CPP} -DSYMBOL=kEmbeddedFont
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${SL_FONT_FILE} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding the UI font")

add_library(sl_backends STATIC ${SL_BACKEND_SOURCES} ${SL_FONT_CPP})
target_link_libraries(sl_backends PUBLIC sl_platform sl_png PRIVATE PkgConfig::SL_SDL2 PkgConfig::SL_EPOXY PkgConfig::SL_STB PkgConfig::SL_X11)
# The stb headers are third-party code: keep their warnings out of ours.
target_include_directories(sl_backends SYSTEM PRIVATE ${SL_STB_INCLUDE_DIRS})
