# A content folder whose rewards table lacks the Race mode's row (null in its place), and a race won
# through the menu with it: no player path removes a row, so the script plays on altered content.
# usage: cmake -DRACER=PATH -DCONTENT=DIR -DSCRIPT=FILE -DWORK=DIR -P check_missing_reward_row.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}")
file(READ "${WORK}/rewards.json" rewards)
string(JSON rewards SET "${rewards}" reward 0 null)
file(WRITE "${WORK}/rewards.json" "${rewards}")
execute_process(COMMAND "${RACER}" run --quiet --content "${WORK}" --seed 1 --save :memory: "${SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE "${WORK}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "racer exited with ${rc}:\n${out}")
endif()
