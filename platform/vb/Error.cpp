// Run-time errors: number, source and description, with the standard texts.
#include "platform/vb/Error.h"

#include <QHash>

namespace vb {

namespace {

// Holds the one table that ErrorDescription reads. It is built on the first call and then shared;
// C++ runs the initialiser of a function-local static once, even when several threads arrive
// together, and as the table is const afterwards, lookups need no lock. The reference stays good
// until static objects are destroyed at program exit, so no caller has to copy the table.
const QHash<long, QString>& Descriptions()
{
    // The lambda is called on the spot: it fills a local table by inserts and hands over the
    // finished one, so the static itself can be const.
    static const QHash<long, QString> table = [] {
        // QHash::insert replaces the value of a key it already holds. A number entered twice would
        // therefore keep the later text without any warning, so look for the number in both groups
        // before adding one.
        QHash<long, QString> t;
        // Language run-time errors.
        t.insert(3, QStringLiteral("Return without GoSub"));
        // Format and FormatDateTime raise this number with no description of their own, so this
        // text is what their callers see.
        t.insert(5, QStringLiteral("Invalid procedure call or argument"));
        t.insert(6, QStringLiteral("Overflow"));
        t.insert(7, QStringLiteral("Out of memory"));
        t.insert(9, QStringLiteral("Subscript out of range"));
        t.insert(10, QStringLiteral("This array is fixed or temporarily locked"));
        t.insert(11, QStringLiteral("Division by zero"));
        // Str, FormatNumber, FormatCurrency, FormatPercent and FormatDateTime raise this one for a
        // text that can't be read as the number or date they need.
        t.insert(13, QStringLiteral("Type mismatch"));
        t.insert(14, QStringLiteral("Out of string space"));
        t.insert(16, QStringLiteral("Expression too complex"));
        t.insert(17, QStringLiteral("Can't perform requested operation"));
        t.insert(18, QStringLiteral("User interrupt occurred"));
        t.insert(20, QStringLiteral("Resume without error"));
        t.insert(28, QStringLiteral("Out of stack space"));
        t.insert(35, QStringLiteral("Sub or Function not defined"));
        t.insert(48, QStringLiteral("Error in loading DLL"));
        // Rethrow turns exceptions of other types into this number. This text shows when the
        // caught object carries no message.
        t.insert(51, QStringLiteral("Internal error"));
        t.insert(52, QStringLiteral("Bad file name or number"));
        t.insert(53, QStringLiteral("File not found"));
        t.insert(54, QStringLiteral("Bad file mode"));
        t.insert(55, QStringLiteral("File already open"));
        t.insert(57, QStringLiteral("Device I/O error"));
        t.insert(58, QStringLiteral("File already exists"));
        t.insert(59, QStringLiteral("Bad record length"));
        t.insert(61, QStringLiteral("Disk full"));
        t.insert(62, QStringLiteral("Input past end of file"));
        t.insert(63, QStringLiteral("Bad record number"));
        t.insert(67, QStringLiteral("Too many files"));
        t.insert(68, QStringLiteral("Device unavailable"));
        t.insert(70, QStringLiteral("Permission denied"));
        t.insert(71, QStringLiteral("Disk not ready"));
        t.insert(74, QStringLiteral("Can't rename with different drive"));
        t.insert(75, QStringLiteral("Path/File access error"));
        t.insert(76, QStringLiteral("Path not found"));
        t.insert(91, QStringLiteral("Object variable or With block variable not set"));
        t.insert(92, QStringLiteral("For loop not initialized"));
        t.insert(93, QStringLiteral("Invalid pattern string"));
        t.insert(94, QStringLiteral("Invalid use of Null"));
        t.insert(321, QStringLiteral("Invalid file format"));
        t.insert(322, QStringLiteral("Can't create necessary temporary file"));
        t.insert(340, QStringLiteral("Control array element does not exist"));
        t.insert(360, QStringLiteral("Object already loaded"));
        t.insert(364, QStringLiteral("Object was unloaded"));
        t.insert(380, QStringLiteral("Invalid property value"));
        t.insert(381, QStringLiteral("Invalid property array index"));
        t.insert(382, QStringLiteral("Set not supported at runtime"));
        t.insert(383, QStringLiteral("Set not supported (read-only property)"));
        t.insert(400, QStringLiteral("Form already displayed; can't show modally"));
        t.insert(422, QStringLiteral("Property not found"));
        t.insert(423, QStringLiteral("Property or method not found"));
        t.insert(424, QStringLiteral("Object required"));
        t.insert(429, QStringLiteral("ActiveX component can't create object"));
        t.insert(438, QStringLiteral("Object doesn't support this property or method"));
        t.insert(440, QStringLiteral("Automation error"));
        t.insert(445, QStringLiteral("Object doesn't support this action"));
        t.insert(449, QStringLiteral("Argument not optional"));
        t.insert(450, QStringLiteral("Wrong number of arguments or invalid property assignment"));
        t.insert(457, QStringLiteral("This key is already associated with an element of this collection"));
        t.insert(461, QStringLiteral("Method or data member not found"));
        t.insert(480, QStringLiteral("Can't create AutoRedraw image"));
        t.insert(481, QStringLiteral("Invalid picture"));
        t.insert(482, QStringLiteral("Printer error"));
        t.insert(483, QStringLiteral("Printer driver does not support specified property"));
        t.insert(484, QStringLiteral("Problem getting printer information from the system. Make sure the printer is set up correctly"));
        t.insert(735, QStringLiteral("Can't save file to TEMP"));
        t.insert(744, QStringLiteral("Search text not found"));
        t.insert(32755, QStringLiteral("Cancel was selected."));
        t.insert(32811, QStringLiteral("Element not found"));

        // Data-set engine errors ("|" stands for the name the engine fills in).
        t.insert(3001, QStringLiteral("Invalid argument."));
        // Neither ErrorDescription nor the Error constructor replaces the bar: asking for 3005
        // gives the text with "|" still in it. Code that knows the name has to build the whole
        // description and pass it in.
        t.insert(3005, QStringLiteral("'|' isn't a valid database name."));
        t.insert(3008, QStringLiteral("The table '|' is already opened exclusively by another user, or it is already open through the user interface and cannot be manipulated programmatically."));
        t.insert(3010, QStringLiteral("Table '|' already exists."));
        t.insert(3011, QStringLiteral("The database engine could not find the object '|'. Make sure the object exists and that you spell its name and the path name correctly."));
        t.insert(3012, QStringLiteral("Object '|' already exists."));
        t.insert(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
        t.insert(3021, QStringLiteral("No current record."));
        t.insert(3022, QStringLiteral("The changes you requested to the table were not successful because they would create duplicate values in the index, primary key, or relationship. Change the data in the field or fields that contain duplicate data, remove the index, or redefine the index to permit duplicate entries and try again."));
        t.insert(3024, QStringLiteral("Could not find file '|'."));
        t.insert(3026, QStringLiteral("Not enough space on disk."));
        t.insert(3027, QStringLiteral("Cannot update. Database or object is read-only."));
        t.insert(3031, QStringLiteral("Not a valid password."));
        t.insert(3035, QStringLiteral("System resource exceeded."));
        t.insert(3043, QStringLiteral("Disk or network error."));
        t.insert(3044, QStringLiteral("'|' is not a valid path. Make sure that the path name is spelled correctly and that you are connected to the server on which the file resides."));
        t.insert(3045, QStringLiteral("Could not use '|'; file already in use."));
        t.insert(3049, QStringLiteral("Cannot open database '|'. It may not be a database that your application recognizes, or the file may be corrupt."));
        t.insert(3050, QStringLiteral("Could not lock file."));
        t.insert(3051, QStringLiteral("The database engine cannot open the file '|'. It is already opened exclusively by another user, or you need permission to view its data."));
        t.insert(3055, QStringLiteral("Not a valid file name."));
        // Here the bar takes the place of a count, not of a name, so it stands without quotes.
        t.insert(3061, QStringLiteral("Too few parameters. Expected |."));
        t.insert(3067, QStringLiteral("Query input must contain at least one table or query."));
        t.insert(3070, QStringLiteral("The database engine does not recognize '|' as a valid field name or expression."));
        t.insert(3071, QStringLiteral("This expression is typed incorrectly, or it is too complex to be evaluated. For example, a numeric expression may contain too many complicated elements. Try simplifying the expression by assigning parts of the expression to variables."));
        t.insert(3073, QStringLiteral("Operation must use an updatable query."));
        t.insert(3075, QStringLiteral("Syntax error (missing operator) in query expression '|'."));
        t.insert(3077, QStringLiteral("Syntax error (missing operator) in expression."));
        t.insert(3078, QStringLiteral("The database engine cannot find the input table or query '|'. Make sure it exists and that its name is spelled correctly."));
        t.insert(3079, QStringLiteral("The specified field '|' could refer to more than one table listed in the FROM clause of your SQL statement."));
        t.insert(3085, QStringLiteral("Undefined function '|' in expression."));
        t.insert(3090, QStringLiteral("Resultant table not allowed to have more than one AutoNumber field."));
        t.insert(3096, QStringLiteral("You can't use an aggregate function in the WHERE clause."));
        t.insert(3113, QStringLiteral("Cannot update '|'; field not updatable."));
        t.insert(3122, QStringLiteral("You tried to execute a query that does not include the specified expression '|' as part of an aggregate function."));
        t.insert(3125, QStringLiteral("'|' is not a valid name. Make sure that it does not include invalid characters or punctuation and that it is not too long."));
        t.insert(3127, QStringLiteral("The INSERT INTO statement contains the following unknown field name: '|'. Make sure you have typed the name correctly, and try the operation again."));
        t.insert(3129, QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."));
        t.insert(3131, QStringLiteral("Syntax error in FROM clause."));
        t.insert(3134, QStringLiteral("Syntax error in INSERT INTO statement."));
        t.insert(3135, QStringLiteral("Syntax error in JOIN operation."));
        t.insert(3141, QStringLiteral("The SELECT statement includes a reserved word or an argument name that is misspelled or missing, or the punctuation is incorrect."));
        t.insert(3142, QStringLiteral("Characters found after end of SQL statement."));
        t.insert(3144, QStringLiteral("Syntax error in UPDATE statement."));
        t.insert(3145, QStringLiteral("Syntax error in WHERE clause."));
        t.insert(3159, QStringLiteral("Not a valid bookmark."));
        t.insert(3162, QStringLiteral("You tried to assign the Null value to a variable that is not a Variant data type."));
        t.insert(3163, QStringLiteral("The field is too small to accept the amount of data you attempted to add. Try inserting or pasting less data."));
        t.insert(3164, QStringLiteral("Field cannot be updated."));
        t.insert(3167, QStringLiteral("Record is deleted."));
        t.insert(3190, QStringLiteral("Too many fields defined."));
        t.insert(3191, QStringLiteral("Cannot define field more than once."));
        t.insert(3197, QStringLiteral("The database engine stopped the process because you and another user are attempting to change the same data at the same time."));
        t.insert(3200, QStringLiteral("The record cannot be deleted or changed because table '|' includes related records."));
        t.insert(3201, QStringLiteral("You cannot add or change a record because a related record is required in table '|'."));
        t.insert(3211, QStringLiteral("The database engine could not lock table '|' because it is already in use by another person or process."));
        t.insert(3218, QStringLiteral("Could not update; currently locked."));
        t.insert(3219, QStringLiteral("Invalid operation."));
        t.insert(3251, QStringLiteral("Operation is not supported for this type of object."));
        t.insert(3259, QStringLiteral("Invalid field data type."));
        // Two bars with different meanings, user first and machine second. They must be filled one
        // at a time from left to right; replacing every "|" at once would put the same name in
        // both places.
        t.insert(3260, QStringLiteral("Could not update; currently locked by user '|' on machine '|'."));
        t.insert(3262, QStringLiteral("Could not lock table '|'; currently in use by user '|' on machine '|'."));
        t.insert(3264, QStringLiteral("No field defined--cannot append TableDef or Index."));
        t.insert(3265, QStringLiteral("Item not found in this collection."));
        // Differs from the text of 422 only by the full stop. Tell errors apart by their number,
        // since descriptions are nearly the same in places and a raiser can supply its own.
        t.insert(3270, QStringLiteral("Property not found."));
        t.insert(3283, QStringLiteral("Primary key already exists."));
        t.insert(3284, QStringLiteral("Index already exists."));
        t.insert(3290, QStringLiteral("Syntax error in CREATE TABLE statement."));
        t.insert(3291, QStringLiteral("Syntax error in CREATE INDEX statement."));
        t.insert(3292, QStringLiteral("Syntax error in field definition."));
        t.insert(3293, QStringLiteral("Syntax error in ALTER TABLE statement."));
        t.insert(3295, QStringLiteral("Syntax error in DROP TABLE or DROP INDEX statement."));
        t.insert(3296, QStringLiteral("Join expression not supported."));
        t.insert(3306, QStringLiteral("You have written a subquery that can return more than one field without using the EXISTS reserved word in the main query's FROM clause. Revise the SELECT statement of the subquery to request only one field."));
        t.insert(3314, QStringLiteral("The field '|' cannot contain a Null value because the Required property for this field is set to True. Enter a value in this field."));
        t.insert(3315, QStringLiteral("Field '|' cannot be a zero-length string."));
        t.insert(3319, QStringLiteral("Syntax error in union query."));
        t.insert(3343, QStringLiteral("Unrecognized database format '|'."));
        t.insert(3349, QStringLiteral("Numeric field overflow."));
        t.insert(3354, QStringLiteral("At most one record can be returned by this subquery."));
        t.insert(3367, QStringLiteral("Cannot append. An object with that name already exists in the collection."));
        t.insert(3371, QStringLiteral("Cannot find table or constraint."));
        t.insert(3376, QStringLiteral("Table '|' does not exist."));
        // The field's name belongs in the first bar and the table's in the second.
        t.insert(3380, QStringLiteral("Field '|' already exists in table '|'."));
        t.insert(3409, QStringLiteral("Invalid field name '|' in definition of index or relationship."));
        t.insert(3420, QStringLiteral("Object invalid or no longer set."));
        t.insert(3421, QStringLiteral("Data type conversion error."));
        t.insert(3426, QStringLiteral("This action was cancelled by an associated object."));
        t.insert(3464, QStringLiteral("Data type mismatch in criteria expression."));
        return t;
    }();
    return table;
}

} // namespace

// Gives a text for any number and never reports a failure. 13 gives "Type mismatch"; a number
// without an entry, such as 0 or one counted up from vbObjectError, gives the general text at the
// end.
QString ErrorDescription(long number)
{
    // Bound by reference: a plain auto would make a QHash object of its own at each call.
    const auto& t = Descriptions();
    auto it = t.constFind(number);
    // The iterator serves both the test and the read, so a known number costs one lookup.
    // constFind adds no entry for a missing key.
    if (it != t.constEnd())
        return *it;
    // This fallback is not empty, so an Error built without a description still ends up with one.
    return QStringLiteral("Application-defined or object-defined error");
}

// The strings come by value and are moved into the members, so a caller's temporaries are not
// copied again. The trailing underscores keep the parameters apart from the public members, which
// the body uses.
Error::Error(long number_, QString source_, QString description_)
    : number(number_), source(std::move(source_)), description(std::move(description_))
{
    // Tests the member, not description_, which has been moved from by now. A null QString counts
    // as empty too, so Error(13) reads "Type mismatch". The text is fetched only here: assigning
    // another value to the public number later leaves the old description in place.
    if (description.isEmpty())
        description = ErrorDescription(number);
}

// Builds the call path with the outermost procedure first. An error raised in "Format" that passes
// handlers in "Print" and then "Main" ends with the source "Main/Print/Format". It changes this
// object and returns it, so calls can be chained.
Error& Error::AddSource(const QString& procName)
{
    // Without this an unnamed procedure would leave a stray slash at the front of the path.
    if (procName.isEmpty())
        return *this;
    // An empty source takes the name alone, otherwise the path would end in a slash.
    source = source.isEmpty() ? procName : procName + QLatin1Char('/') + source;
    // The stored text still shows the old source. what() builds it anew when next asked, but a
    // pointer that an earlier what() returned must not be used after this.
    m_what.clear();
    return *this;
}

// Builds the text from the current members at each call, so changes to the public fields show up.
// The returned pointer belongs to this object and holds until the next what() or AddSource on it,
// or until the object is destroyed.
const char* Error::what() const noexcept
{
    // Joining the strings allocates memory and can throw. An exception leaving a noexcept function
    // ends the program, so it is caught here.
    try {
        // The number fills %1 first; the two-argument arg then fills %2 and %3 in a single pass,
        // so a "%3" that happens to stand in the source is not taken for a marker. Error(13,
        // "Str") gives "Error 13 (Str): Type mismatch". The result is UTF-8.
        m_what = QStringLiteral("Error %1 (%2): %3").arg(number).arg(source, description).toStdString();
    } catch (...) {
        // A string literal needs no memory and outlives the object, so it can be returned even
        // when allocation has just failed.
        return "vb::Error";
    }
    return m_what.c_str();
}

// Throws in every case. The header marks it [[noreturn]], so callers such as Format need no return
// statement after it.
void Raise(long number, const QString& source, const QString& description)
{
    // An empty description is passed on as it is; the constructor puts in the standard text.
    throw Error(number, source, description);
}

// Must be called while an exception is being handled, since a bare throw with none active ends the
// program through std::terminate. It throws the current exception again inside its own try block
// to learn its type, so that handlers everywhere can share this one piece of sorting.
void Rethrow(const QString& procName)
{
    try {
        throw;
    } catch (Error& e) {
        e.AddSource(procName);
        // The bare form passes on the same object with its number, description and lengthened
        // source. Naming e instead would throw a copy, cut down to Error if the object were of a
        // derived class.
        throw;
    } catch (const std::exception& e) {
        // The message is copied into a QString before the old exception goes away, its bytes read
        // in the system's local encoding. If the message is empty, the constructor puts "Internal
        // error" in its place.
        throw Error(51, procName, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Reached by thrown objects outside std::exception, such as an int. They offer no text, so
        // only the procedure's name is kept and the constructor adds the description.
        throw Error(51, procName);
    }
}

} // namespace vb
