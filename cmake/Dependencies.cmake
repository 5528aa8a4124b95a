# utf8proc is linked statically: the program must start without loading it.
find_path(UTF8PROC_INCLUDE_DIR utf8proc.h REQUIRED)
find_library(UTF8PROC_STATIC_LIBRARY NAMES libutf8proc.a REQUIRED)
add_library(utf8proc_static STATIC IMPORTED GLOBAL)
set_target_properties(utf8proc_static PROPERTIES
  IMPORTED_LOCATION ${UTF8PROC_STATIC_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${UTF8PROC_INCLUDE_DIR}
  INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)

if(HOX_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # cctz is only an oracle for the zone tests; the program never links it.
  find_path(CCTZ_INCLUDE_DIR cctz/time_zone.h REQUIRED)
  find_library(CCTZ_LIBRARY NAMES cctz REQUIRED)
  add_library(cctz_oracle UNKNOWN IMPORTED GLOBAL)
  set_target_properties(cctz_oracle PROPERTIES
    IMPORTED_LOCATION ${CCTZ_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${CCTZ_INCLUDE_DIR})
endif()
