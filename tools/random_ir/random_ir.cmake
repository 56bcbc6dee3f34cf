# random_ir, the generator of random scalar IR that tools/random_ir.sh
# feeds through opt and ir86; the suite runs a short fixed set of seeds.
add_executable(random_ir tools/random_ir/main.cpp tools/random_ir/module_writer.cpp
                         tools/random_ir/function_writer.cpp tools/random_ir/control_flow.cpp
                         tools/random_ir/intrinsics.cpp tools/random_ir/refusal_cause.cpp)
target_include_directories(random_ir PRIVATE ${CMAKE_SOURCE_DIR})

# The reading of ir86's messages, and a short run of each source that fails
# only on a fault (a crash, a hang, output nasm refuses, a run that stops or
# disagrees with lli, invalid IR from the generator), never on a refusal.
add_test(NAME random_ir_causes
         COMMAND ${CMAKE_SOURCE_DIR}/tools/random_ir/cause_test.sh $<TARGET_FILE:random_ir>)
if(TARGET ir86)
  add_test(NAME random_ir_short
           COMMAND ${CMAKE_COMMAND} -E env RANDOM_IR=$<TARGET_FILE:random_ir>
                   IR86=$<TARGET_FILE:ir86> RUN86=$<TARGET_FILE:run86> RANDOM_IR_REDUCE=0
                   RANDOM_IR_JOBS=2 ${CMAKE_SOURCE_DIR}/tools/random_ir.sh 20 1)
endif()
