# The benchmarks once at a small size, as CI runs them: a fresh database of
# SMOKE_CHEQUES cheques in WORK, then one iteration of every benchmark. No
# timing is judged here; the run fails only when something breaks (a
# benchmark error, or a maintenance that does not move what was due).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${GENERATE}" "${WORK}/smoke.fdb" --cheques ${SMOKE_CHEQUES}
  RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "kestro-generate failed (${generated})")
endif()
execute_process(
  COMMAND "${BENCH}" --db "${WORK}/smoke.fdb" --repetitions 1 --iterations 1 --benchmark_color=false
  RESULT_VARIABLE benched)
file(REMOVE_RECURSE "${WORK}")
if(NOT benched EQUAL 0)
  message(FATAL_ERROR "kestro-bench failed (${benched})")
endif()
