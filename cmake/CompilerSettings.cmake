# Warnings for the project's own targets, and the sanitizer configuration.

function(orn_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wformat=2 -Wimplicit-fallthrough)
  if(ORN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The sanitizer build: light optimisation keeps the instrumented tests quick, line tables
# are enough for the reports' stack traces.
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1" CACHE STRING "Flags of the sanitizer build")
set(CMAKE_C_FLAGS_SANITIZE "-O1 -g1" CACHE STRING "Flags of the sanitizer build")

if(ORN_THREAD_SANITIZE AND (ORN_SANITIZE OR ORN_FUZZ))
  message(FATAL_ERROR "ORN_THREAD_SANITIZE goes with neither ORN_SANITIZE nor ORN_FUZZ: use a build folder of its own")
endif()

if(ORN_FUZZ)
  # Every library is instrumented for libFuzzer's coverage and checked by the sanitizers;
  # the fuzz targets add libFuzzer's own main when they link.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
elseif(ORN_SANITIZE)
  # Besides the undefined behaviour checks: floats converted to integers they do not fit.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The game runs from its own folder; keep every program of the build in one place.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")

# The thread-sanitizer build: only the tests that run threads of ours are built and run
# there (target thread_tests, label "threads").
if(ORN_THREAD_SANITIZE)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
