/*
 * Implements the ora_listagg aggregate through SQLite's step and final callbacks. Each step copies
 * the group's non-NULL value as text, with duplicates of its sort keys and their flag words, into
 * a heap-allocated Collected that the aggregate context points to. The delimiter is taken from the
 * group's first row. The final callback takes ownership of that Collected, sorts the entries
 * stably by their keys, joins them with the delimiter and returns the text, or NULL when nothing
 * was collected.
 */
#include "platform/oradb/dialect/listagg.h"

#include "platform/oradb/dialect/functions.h"

#include <sqlite3.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace oradb::dialect {
namespace {

// Deleter for values copied with sqlite3_value_dup, so each key's copy is released when its Entry
// goes, including when the final callback's Collected is destroyed.
struct FreeValue {
    void operator()(sqlite3_value *value) const { sqlite3_value_free(value); }
};
using ValuePtr = std::unique_ptr<sqlite3_value, FreeValue>;

// One ORDER BY key of a row. It holds its own copy of the value because SQLite's argument values
// last only for the step call. The flags are those built by listaggSortFlags.
struct SortKey {
    ValuePtr value;
    int flags;
};

// A collected row: the value as text bytes, and its keys in ORDER BY order.
struct Entry {
    QByteArray value;
    std::vector<SortKey> keys;
};

// Everything one group has gathered. The delimiter stays empty when the first row's delimiter
// argument was NULL or empty text.
struct Collected {
    QByteArray delimiter;
    std::vector<Entry> entries;
};

// SQLite's order of storage classes, numbers before text; within a class
// numbers by value and text byte by byte, as Oracle's binary sort.
int compareValues(sqlite3_value *a, sqlite3_value *b)
{
    // A value whose numeric type is INTEGER is put in the FLOAT class, so 2 and 2.5 compare by
    // value rather than by storage class.
    const int typeA = sqlite3_value_numeric_type(a) == SQLITE_INTEGER ? SQLITE_FLOAT : sqlite3_value_type(a);
    const int typeB = sqlite3_value_numeric_type(b) == SQLITE_INTEGER ? SQLITE_FLOAT : sqlite3_value_type(b);
    // When the classes differ, the numeric class sorts first; otherwise SQLite's type codes
    // decide, so TEXT (3) comes before BLOB (4).
    if (typeA != typeB)
        return typeA == SQLITE_FLOAT ? -1 : typeB == SQLITE_FLOAT ? 1 : typeA - typeB;
    if (typeA == SQLITE_FLOAT) {
        const double x = sqlite3_value_double(a);
        const double y = sqlite3_value_double(b);
        return x < y ? -1 : y < x ? 1 : 0;
    }
    // Text and blobs compare by their bytes over the shorter length, then the shorter one first,
    // so "ab" sorts before "abc". The common == 0 test keeps memcmp away from the null pointer
    // SQLite may give for an empty value.
    const int lengthA = sqlite3_value_bytes(a);
    const int lengthB = sqlite3_value_bytes(b);
    const void *bytesA = typeA == SQLITE_BLOB ? sqlite3_value_blob(a) : sqlite3_value_text(a);
    const void *bytesB = typeB == SQLITE_BLOB ? sqlite3_value_blob(b) : sqlite3_value_text(b);
    const int common = std::min(lengthA, lengthB);
    const int order = common == 0 ? 0 : std::memcmp(bytesA, bytesB, std::size_t(common));
    return order != 0 ? order : lengthA - lengthB;
}

// Empty text counts as NULL, as in Oracle. Such values are neither listed nor sorted among the
// others.
bool isNull(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_NULL
        || (sqlite3_value_type(value) == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

// NULL sorts as the greatest value unless the key says NULLS FIRST.
int compareKeys(const SortKey &a, const SortKey &b)
{
    // The flags are read from the left key alone, which relies on both keys at one position
    // carrying the same flags.
    const bool descending = (a.flags & listaggSortFlags(true, false)) != 0;
    const bool nullsFirst = (a.flags & listaggSortFlags(false, true)) != 0;
    const bool nullA = isNull(a.value.get());
    const bool nullB = isNull(b.value.get());
    if (nullA || nullB) {
        if (nullA && nullB)
            return 0;
        // With exactly one NULL and nullsFirst false, a NULL a gives 1 and a NULL b gives -1, so
        // the NULL sorts after. NULLS FIRST reverses this. Descending does not flip it, so NULLs
        // follow the flag in either direction.
        return nullA == nullsFirst ? -1 : 1;
    }
    const int order = compareValues(a.value.get(), b.value.get());
    return descending ? -order : order;
}

// Compares key by key until one differs. Equal entries give false, so std::stable_sort keeps them
// in arrival order. b must have at least as many keys as a.
bool sortsBefore(const Entry &a, const Entry &b)
{
    for (std::size_t i = 0; i < a.keys.size(); ++i) {
        if (const int order = compareKeys(a.keys[i], b.keys[i]))
            return order < 0;
    }
    return false;
}

// SQLite's aggregate context holds a pointer to what the group collected.
struct Slot {
    // SQLite zero-fills a newly allocated aggregate context, so this starts null and the group's
    // first step creates the Collected.
    Collected *collected;
};

Slot *slotOf(sqlite3_context *context, bool create)
{
    // With create false no memory is allocated, so a group that never stepped gets null here.
    return static_cast<Slot *>(sqlite3_aggregate_context(context, create ? int(sizeof(Slot)) : 0));
}

QByteArray textOf(sqlite3_value *value)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

// LISTAGG leaves NULL values out.
void listaggStep(sqlite3_context *context, int count, sqlite3_value **values)
{
    Slot *slot = slotOf(context, true);
    if (!slot) {
        sqlite3_result_error_nomem(context);
        return;
    }
    try {
        // The delimiter is read only on the group's first row, even when that row's value is NULL
        // and left out.
        if (!slot->collected) {
            slot->collected = new Collected;
            if (!isNull(values[1]))
                slot->collected->delimiter = textOf(values[1]);
        }
        if (isNull(values[0]))
            return;
        Entry entry { textOf(values[0]), {} };
        // Key and flags arguments come in pairs after the value and the delimiter. With a count of
        // 6, keys are read at 2 and 4 and flags at 3 and 5. An unpaired last argument fails the i
        // + 1 < count test and is ignored.
        for (int i = 2; i + 1 < count; i += 2)
            entry.keys.push_back({ ValuePtr(sqlite3_value_dup(values[i])), sqlite3_value_int(values[i + 1]) });
        slot->collected->entries.push_back(std::move(entry));
    } catch (const std::exception &error) {
        // A C++ exception, such as a failed allocation, becomes an SQL error here instead of
        // unwinding through SQLite's C code.
        sqlite3_result_error(context, error.what(), -1);
    }
}

void listaggFinal(sqlite3_context *context)
{
    Slot *slot = slotOf(context, false);
    // Ownership moves into the unique_ptr here, so the Collected is deleted on every path out, the
    // NULL result and errors included.
    const std::unique_ptr<Collected> collected(slot ? slot->collected : nullptr);
    if (!collected || collected->entries.empty()) {
        sqlite3_result_null(context);
        return;
    }
    try {
        std::stable_sort(collected->entries.begin(), collected->entries.end(), sortsBefore);
        QByteArray joined;
        for (const Entry &entry : collected->entries) {
            // The delimiter goes before every entry except the first, which is found by address.
            if (&entry != &collected->entries.front())
                joined += collected->delimiter;
            joined += entry.value;
            // The length is checked after each append, so an over-long result is refused as soon
            // as it passes kMaxTextBytes, without finishing the join.
            if (joined.size() > kMaxTextBytes)
                textTooLong();
        }
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since joined is destroyed when this
        // function returns.
        sqlite3_result_text(context, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

int registerListagg(sqlite3 *db)
{
    // An argument count of -1 accepts any number of key pairs. The null xFunc beside the step and
    // final callbacks makes this an aggregate, and there is neither user data nor a destroy
    // callback.
    return sqlite3_create_function_v2(db, "ora_listagg", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
        listaggStep, listaggFinal, nullptr);
}

} // namespace oradb::dialect
