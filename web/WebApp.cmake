# How the browser build links the game: WebGL2, threads (a pool started with the page, so a thread
# starts without waiting for the browser), Fetch, IDBFS for the save, and the content packed into
# bouncetrack.data. scripts/web copies the output beside web/index.html.
set(BT_WEB_LINK
  -pthread -fexceptions
  -sUSE_PTHREADS=1 -sPTHREAD_POOL_SIZE=8
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1073741824
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
  # What SDL2's emscripten back end calls into (its audio resumes itself on the first tap).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl-library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[ccall,FS,IDBFS,UTF8ToString]"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")
if(BT_DEVELOPMENT)
  # The page's query as the headless options, the probe the browser test reads, and function
  # names in the browser's stack traces.
  list(APPEND BT_WEB_LINK "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/dev.js" "-sEXPORTED_FUNCTIONS=[_main,_bt_web_probe]"
    --profiling-funcs)
endif()
target_link_options(bouncetrack PRIVATE ${BT_WEB_LINK} -Wno-pthreads-mem-growth)
# EM_ASM's JavaScript names its arguments $0, $1...
target_compile_options(bouncetrack PRIVATE -Wno-dollar-in-identifier-extension)
set_target_properties(bouncetrack PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js;${PROJECT_SOURCE_DIR}/web/dev.js")
