# The libraries of the Windows kit: static builds of zlib, libpng, FreeType, SDL2,
# SDL2_image and SDL2_ttf below GAME_WINDOWS_LIBRARIES (packaging/windows/
# build_libraries.sh makes them), and the system libraries SDL2 needs. Every program is
# linked statically, so the executable needs no DLL beside it.
set(GAME_WINDOWS_LIBRARIES "" CACHE PATH "Prefix of the libraries cross-built for Windows")
if(NOT EXISTS "${GAME_WINDOWS_LIBRARIES}/lib/libSDL2.a")
  message(FATAL_ERROR "GAME_WINDOWS_LIBRARIES (${GAME_WINDOWS_LIBRARIES}) holds no libSDL2.a; "
                      "packaging/windows/build_libraries.sh makes it")
endif()

add_library(windows_libraries INTERFACE)
target_include_directories(windows_libraries SYSTEM INTERFACE
  ${GAME_WINDOWS_LIBRARIES}/include/SDL2 ${GAME_WINDOWS_LIBRARIES}/include)
foreach(library SDL2_ttf SDL2_image SDL2 freetype png16 z)
  target_link_libraries(windows_libraries INTERFACE ${GAME_WINDOWS_LIBRARIES}/lib/lib${library}.a)
endforeach()
target_link_libraries(windows_libraries INTERFACE
  m setupapi winmm imm32 version ole32 oleaut32 uuid gdi32 user32 advapi32 shell32 dinput8)
# SDL's headers would rename main; the game's entry point is a plain main.
target_compile_definitions(windows_libraries INTERFACE SDL_MAIN_HANDLED)

add_link_options(-static $<$<CONFIG:Release>:-s>)
# Every program in the top of the build folder, beside the fallback font.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# printf-style formats as C99 has them (%zu), in the checks and at run time.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
