# Copies the hand-kept files into the resources, leaving out what only the
# level tools and the tests read: the solution replays and the difficulty
# table and charts beside the levels, and the templates the build fills in.
# The fonts' licence goes beside the about page and beside the bitmap fonts
# drawn from them.
#   -DFROM=assets folder -DTO=resource folder
file(COPY ${FROM}/ DESTINATION ${TO}
  PATTERN "solutions" EXCLUDE
  PATTERN "ease.tsv" EXCLUDE
  PATTERN "difficulty.tsv" EXCLUDE
  PATTERN "curve_planet*.png" EXCLUDE
  PATTERN "*.in" EXCLUDE)
file(COPY ${FROM}/Quicksand-OFL.txt DESTINATION ${TO}/Panel/newFont)
