# cmake -DROOT=dir -DLIST=files.txt -DOUTPUT=file.cpp -P SourceId.cmake
# Writes a C++ source defining app::sourceId(): a hash over the names and the
# contents of the files LIST names (one a line, paths under ROOT). The file is
# left alone when the hash has not changed, so nothing recompiles for nothing.
file(STRINGS ${LIST} files)
list(SORT files)
set(all "")
foreach(f IN LISTS files)
    file(SHA256 ${ROOT}/${f} h)
    string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 id "${all}")
string(SUBSTRING ${id} 0 16 id)
set(text "// Generated from the game's sources; do not edit.\nnamespace app {\nconst char* sourceId() { return \"${id}\"; }\n}\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE ${OUTPUT} "${text}")
