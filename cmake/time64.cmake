# A 32-bit build asks the C library for 64-bit time_t and off_t: dates past
# 2038-01-19 and files past 2 GiB behave as on 64-bit machines. Set before
# anything is compiled, so that the libraries built from source, the tests
# and the program agree on the types they pass between them.
set(CMAKE_C_FLAGS_INIT "-D_TIME_BITS=64 -D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_TIME_BITS=64 -D_FILE_OFFSET_BITS=64")
