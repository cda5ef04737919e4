# Reading Qt's, GoogleTest's and the standard library's headers is most of the
# time a translation unit takes to compile (about 100,000 lines before a line
# of ours), so a target of a few sources reads them once, into a precompiled
# header made with the target's own flags. clang-tidy reads the sources
# without it (scripts/lint.sh), which keeps every source including what it uses.
function(sd_precompile_headers target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  # One source gains nothing: its header is read once either way.
  if(count LESS 2)
    return()
  endif()
  set(libraries "$<TARGET_PROPERTY:${target},LINK_LIBRARIES>")
  target_precompile_headers(${target} PRIVATE
    <algorithm> <functional> <memory> <optional> <string> <variant> <vector>
    <QByteArray> <QDateTime> <QHash> <QList> <QString> <QStringList> <QVariant>
    "$<$<IN_LIST:Qt6::Widgets,${libraries}>:<QWidget$<ANGLE-R>>"
    "$<$<IN_LIST:GTest::gtest,${libraries}>:<gtest/gtest.h$<ANGLE-R>>")
endfunction()
