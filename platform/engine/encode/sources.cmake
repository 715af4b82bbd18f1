# Encoding: encoders, muxers and the stream processor that writes files.
list(APPEND ENGINE_ENCODE_SOURCES
  encode/AudioEncoder.cpp
  encode/Encoder.cpp
  encode/EncodingProcessor.cpp
  encode/EncodingStream.cpp
  encode/Muxer.cpp
  encode/MuxerFactory.cpp
  encode/VideoEncoder.cpp)

list(APPEND ENGINE_ENCODE_TESTS
  encode/tests/EncodeChecks.cpp
  encode/tests/EncodeFilesTest.cpp
  encode/tests/ExportedColoursTest.cpp
  encode/tests/ExportedFramesTest.cpp
  encode/tests/StreamProcessorTest.cpp)
