#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace oradb {

// Cuts a script into statements the way SQL*Plus does: a statement ends with
// a ";" at the end of a line (outside quotes and comments), which is not part
// of the statement; a PL/SQL block (BEGIN or DECLARE ...) or the definition
// of a package, procedure, function, trigger or type ends with a line
// holding only "/", and keeps its own semicolons. Blank lines and comment
// lines between statements are skipped.
class ScriptReader {
public:
    // Adds one line; returns true when it completed a statement.
    bool addLine(QStringView line);
    // Ends the input: a statement begun and not ended counts as complete,
    // as SQL*Plus runs the last statement of a script without its ";".
    // Returns true when there was one.
    bool finish();
    // The completed statement, which the reader then forgets.
    QString takeStatement();
    // True while a statement has begun and not ended.
    bool isPending() const { return !m_lines.isEmpty(); }

    // All statements of a whole script; a statement left unterminated at the
    // end counts as one.
    static QStringList split(QStringView script);

private:
    bool isBlock() const;
    // Makes the pending lines the completed statement; always true.
    bool complete();

    QStringList m_lines;
    QString m_statement;
};

} // namespace oradb
