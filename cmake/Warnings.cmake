# Project-wide warning flags; frosty_warnings(target) applies them to our own targets.
function(frosty_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wcast-align -Wunused -Wmissing-declarations -Wimplicit-fallthrough)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 reports false -Wrestrict positives inside std::string at -O3.
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(FROSTY_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
