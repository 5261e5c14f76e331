# run(<command> <args>...): runs a command, and stops the script with the
# command and its output when it fails.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        string(JOIN " " command ${ARGN})
        message(FATAL_ERROR "Failed (${status}): ${command}\n${output}")
    endif()
endfunction()
