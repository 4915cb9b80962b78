# The application id made from web addresses of every shape: cmake -P AppIdTest.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/MireloAppId.cmake)

set(cases
  "https://mirelo.example.org/=org.example.mirelo"
  "https://mirelo.example.org=org.example.mirelo"
  "http://Games.Example.COM:8080/mirelo/?a=b#top=com.example.games"
  "https://www.mirelo-game.net/=net.mirelo_game"
  "https://user@play.3d-balls.example/=example._3d_balls.play")
set(failed 0)
foreach(case IN LISTS cases)
  string(REGEX MATCH "^(.*)=([^=]*)$" _ "${case}")
  set(url "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_2}")
  mirelo_app_id(id "${url}")
  if(NOT id STREQUAL expected)
    message(SEND_ERROR "${url}: got '${id}', expected '${expected}'")
    set(failed 1)
  endif()
endforeach()
if(NOT failed)
  message(STATUS "every address gave its id")
endif()
