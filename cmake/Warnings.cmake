# Project-wide warning flags; frosty_warnings(target) applies them to our own targets.
function(frosty_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wcast-align -Wunused -Wmissing-declarations -Wimplicit-fallthrough)
    if(FROSTY_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
