# Writes the service worker of the published folder SITE from TEMPLATE: the
# list of the folder's files it stores and its version, a hash of those
# files, so that every change published is a new version for the phones
# that keep a copy.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -P stamp_worker.cmake
file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(hashes "")
set(names "")
foreach(name IN LISTS site_files)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${hash}  ${name}\n")
  if(names)
    string(APPEND names ", ")
  endif()
  string(APPEND names "'${name}'")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 VERSION)
set(FILES "${names}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
