# Writes the site's service worker from its template: the list of the site's
# files and a version made of their contents' hash.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -DOUTPUT=FILE -DFILES=a,b,c -P stamp_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(listed "'./'")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND hashes "${name} ${hash}\n")
  string(APPEND listed ", '${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${listed}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
