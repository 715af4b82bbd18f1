# Composition: the lockable stream, the smart maps and the effects they host.
list(APPEND ENGINE_COMPOSE_SOURCES
  compose/LockableStream.cpp
  compose/Retime.cpp
  compose/SmartMapVideo.cpp)

list(APPEND ENGINE_COMPOSE_TESTS
  compose/tests/LockableStreamTest.cpp
  compose/tests/PatternStreams.cpp
  compose/tests/SmartMapVideoTest.cpp)
