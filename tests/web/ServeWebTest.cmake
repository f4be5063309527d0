# The page's server on a folder of its own (links out of it, byte ranges). It needs node alone,
# not the browser build, so every preset runs it: tests/CMakeLists.txt and tests/web/ include this.
find_program(NODE_PROGRAM node)
if(NODE_PROGRAM)
  add_test(NAME web.the_server_keeps_to_its_folder_and_answers_byte_ranges
           COMMAND ${NODE_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/serve_web_test.mjs
                   --work ${CMAKE_CURRENT_BINARY_DIR}/serve-web-work)
  set_tests_properties(web.the_server_keeps_to_its_folder_and_answers_byte_ranges PROPERTIES
                       LABELS web TIMEOUT 60)
else()
  message(WARNING "node is not installed: the test of scripts/serve-web.mjs is left out "
                  "(./scripts/install-deps installs it)")
endif()
