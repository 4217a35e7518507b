# Writes the AppStream metainfo from its template. The homepage and the
# screenshots are web addresses: they are named only when the build knows the
# project's page (QUILLMERE_PROJECT_PAGE), under its /screenshots/; without
# one they are left out rather than pointing at a made-up address. The
# screenshots are installed with the data either way.
function(quillmere_write_metainfo template out page app_id version shot_width shot_height)
  string(REGEX REPLACE "/+$" "" page "${page}")
  set(QUILLMERE_APP_ID ${app_id})
  set(PROJECT_VERSION ${version})
  set(QUILLMERE_METAINFO_HOMEPAGE "")
  set(QUILLMERE_METAINFO_SCREENSHOTS "")
  if(page)
    set(QUILLMERE_METAINFO_HOMEPAGE "  <url type=\"homepage\">${page}</url>\n")
    set(size "width=\"${shot_width}\" height=\"${shot_height}\"")
    string(CONCAT QUILLMERE_METAINFO_SCREENSHOTS
      "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>The title page</caption>\n"
      "      <image type=\"source\" ${size}>${page}/screenshots/title.png</image>\n"
      "    </screenshot>\n"
      "    <screenshot>\n"
      "      <caption>A level in play, the aim line showing where the shot goes</caption>\n"
      "      <image type=\"source\" ${size}>${page}/screenshots/level.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  configure_file(${template} ${out} @ONLY)
endfunction()
