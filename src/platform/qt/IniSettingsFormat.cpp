/*
 * Turns a settings map into INI text and back, and plugs both directions into QSettings as a
 * custom format. On writing, EncodeIniSettings groups the keys by section, turns each value into
 * tagged text and escapes it, and WriteFunction pushes the result to the device and flushes it. On
 * reading, NextLine cuts the text into logical lines, and DecodeIniSettings unescapes key and
 * value and turns the tags back into variants. The two halves mirror each other, so a change to an
 * escape, a tag or the stream version on one side needs its counterpart on the other. The reason
 * for a failed write is kept per thread, beside the plain true or false that QSettings receives.
 */
#include <platform/qt/IniSettingsFormat.h>

#include <QDataStream>
#include <QFileDevice>
#include <QIODevice>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace quillon::platform
{

namespace
{

// Set when WriteFunction fails, emptied when it succeeds or on ClearIniWriteError. Being per
// thread, it has to be read on the thread that ran the write.
thread_local QString t_lastWriteError;

// --- writing ------------------------------------------------------------------------------------

// '/' as '\', letters, digits, '_', '-' and '.' as they are, anything else as %XX or %UXXXX.
void AppendEscapedKey(const QString& key, QByteArray& out)
{
    // Works on UTF-16 units, so a character beyond the first plane becomes two escapes: U+1F600 is
    // written %UD83D%UDE00, and UnescapedKey joins the halves again by appending them in turn. A
    // literal '\' becomes %5C and a literal '%' becomes %25, which leaves both signs free for
    // their special meaning.
    for (const QChar c : key)
    {
        const char16_t ch = c.unicode();
        if (ch == '/')
        {
            out += '\\';
        }
        else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                 ch == '_' || ch == '-' || ch == '.')
        {
            out += static_cast<char>(ch);
        }
        else if (ch <= 0xFF)
        {
            out += '%';
            out += QByteArray::number(ch, 16).toUpper().rightJustified(2, '0');
        }
        else
        {
            out += "%U";
            out += QByteArray::number(ch, 16).toUpper().rightJustified(4, '0');
        }
    }
}

bool IsHexDigit(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// A value as Qt writes it: C escapes, UTF-8 text (Latin-1 escapes inside @ByteArray and
// @Variant), quoted when it holds ';', ',' or '=' or begins or ends with a blank.
void AppendEscapedString(const QString& text, QByteArray& out)
{
    // Tagged binary text carries one byte per character. Its characters from 0x7F up are written
    // as \x escapes, because the reader decodes unescaped text as UTF-8 and would misread single
    // bytes.
    const bool utf8 = !text.startsWith(QLatin1String("@ByteArray(")) &&
                      !text.startsWith(QLatin1String("@Variant("));
    // Without quotes, NextLine would end the line at a ';' and UnescapedValue would split the
    // value at a ','.
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    // The buffer already holds the key and perhaps earlier list items, so the quoting below must
    // look only at what this call appends.
    const qsizetype start = out.size();
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const char16_t ch = text.at(i).unicode();
        if (ch == ';' || ch == ',' || ch == '=')
        {
            needsQuotes = true;
        }
        // Numeric escapes have no fixed length, so a hex digit right after one would be read as
        // part of it. U+0001 followed by "a" is written \x1\x61, as \x1a would come back as the
        // single character 0x1A. The flag stays set here, since the next digit would run into this
        // escape just the same.
        if (escapeNextIfDigit && IsHexDigit(ch))
        {
            out += "\\x";
            out += QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch)
        {
        case '\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += static_cast<char>(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !utf8))
            {
                out += "\\x";
                out += QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            }
            else if (utf8)
            {
                // A character beyond the first plane is two UTF-16 units, written together.
                const bool pair = QChar::isHighSurrogate(ch) && i + 1 < text.size() &&
                                  text.at(i + 1).isLowSurrogate();
                // Half a pair cannot be converted to UTF-8 on its own. The extra step below passes
                // over the second unit.
                out += QStringView(text).mid(i, pair ? 2 : 1).toUtf8();
                i += pair ? 1 : 0;
            }
            else
            {
                out += static_cast<char>(ch);
            }
        }
    }
    // The size check covers an empty text, which has no first character to look at and is written
    // as nothing. Blanks at either end need the quotes because the reader trims unquoted ones.
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' ')))
    {
        out.insert(start, '"');
        out += '"';
    }
}

// Gives a value the textual form that StringToVariant understands, with '@' introducing a type
// tag. Numbers and booleans get no tag, so they come back as strings and their type is lost.
QString VariantToString(const QVariant& value)
{
    if (!value.isValid())
    {
        return QStringLiteral("@Invalid()");
    }
    switch (value.metaType().id())
    {
    case QMetaType::QByteArray:
        // Latin-1 maps each byte to exactly one character, so arbitrary bytes survive the trip
        // through QString.
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + ')';
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    {
        QString text = value.toString();
        // Text with a null character is wrapped instead of prefixed, and needs no doubled '@'
        // because the reader takes the inside of @String() literally.
        if (text.contains(QChar::Null))
        {
            return QStringLiteral("@String(") + text + ')';
        }
        // A leading '@' is doubled so that ordinary text is not mistaken for a tag: "@Invalid()"
        // is stored as "@@Invalid()" and read back as text.
        if (text.startsWith('@'))
        {
            text.prepend('@');
        }
        return text;
    }
    default:
    {
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            // The stream version is part of the file format: StringToVariant sets the same one,
            // and stored values would become unreadable if the two differed.
            stream.setVersion(QDataStream::Qt_4_0);
            stream << value;
        }
        return QStringLiteral("@Variant(") + QString::fromLatin1(bytes) + ')';
    }
    }
}

// Lists are written as items separated by commas. A QVariantList of one item has no comma to mark
// it as a list, so it goes through @Variant() instead; a QStringList of one item is written as a
// plain string and reads back as one.
void AppendValue(const QVariant& value, QByteArray& out)
{
    const int type = value.metaType().id();
    if (type == QMetaType::QStringList ||
        (type == QMetaType::QVariantList && value.toList().size() != 1))
    {
        QStringList items;
        for (const QVariant& item : value.toList())
        {
            items.push_back(VariantToString(item));
        }
        // An empty list has no text form of its own and comes back as an invalid QVariant.
        if (items.isEmpty())
        {
            out += "@Invalid()";
            return;
        }
        for (qsizetype i = 0; i < items.size(); ++i)
        {
            if (i != 0)
            {
                out += ", ";
            }
            // Each item is quoted by itself, so the items "a,b" and "c" become "a,b", c with
            // quotes around the first only, and its inner comma does not split it.
            AppendEscapedString(items.at(i), out);
        }
        return;
    }
    AppendEscapedString(VariantToString(value), out);
}

// --- reading ------------------------------------------------------------------------------------

QString UnescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    QString result;
    qsizetype i = 0;
    while (i < decoded.size())
    {
        const char16_t ch = decoded.at(i).unicode();
        if (ch == '\\')
        {
            result += '/';
            ++i;
            continue;
        }
        // A '%' at the very end has nothing after it. Handling it here also guarantees that the
        // look at the next character below stays in range.
        if (ch != '%' || i == decoded.size() - 1)
        {
            result += QChar(ch);
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded.at(first) == 'U')
        {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // The length is checked before slicing, so a cut escape such as "%4" leaves ok false and
        // is treated as a literal '%'.
        const ushort code =
            first + digits <= decoded.size()
                ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16)
                : 0;
        if (!ok)
        {
            result += '%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// Never cuts below limit, which marks the end of text that came from escapes or quotes and must
// keep its blanks.
void ChopTrailingBlanks(QString& text, qsizetype limit)
{
    qsizetype n = text.size();
    while (n > limit && (text.at(n - 1) == ' ' || text.at(n - 1) == '\t'))
    {
        --n;
    }
    text.truncate(n);
}

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
    {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f')
    {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F')
    {
        return ch - 'A' + 10;
    }
    return -1;
}

// A value's text: one string, or a list when it holds unquoted commas.
struct ValueText
{
    // Holds the value when isList is false. For a list it is left with the last item only, and
    // list has all of them.
    QString text;
    QStringList list;
    bool isList = false;
};

// Walks the raw bytes after the '=' once, resolving escapes, dropping quotes and splitting at
// unquoted commas. A backslash with an unknown letter after it is dropped together with that
// letter.
ValueText UnescapedValue(QByteArrayView value)
{
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'},  {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'},  {'v', '\v'},  {'"', '"'},
                                           {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    ValueText result;
    QString& text = result.text;
    bool inQuotes = false;
    // Remembers that the current item had a quoted part, which turns off the trimming of its end.
    // It is reset at each separating comma.
    bool quoted = false;
    qsizetype i = 0;
    const auto skipBlanks = [&]
    {
        while (i < value.size() && (value.at(i) == ' ' || value.at(i) == '\t'))
        {
            ++i;
        }
    };
    skipBlanks();
    // Length of the part of text whose trailing blanks are protected from ChopTrailingBlanks.
    qsizetype chopLimit = 0;
    while (i < value.size())
    {
        const char ch = value.at(i);
        if (ch == '\\')
        {
            ++i;
            if (i >= value.size())
            {
                break;
            }
            const char escaped = value.at(i++);
            const auto simple = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                             [escaped](const auto& code)
                                             { return code[0] == escaped; });
            if (simple != std::end(kEscapes))
            {
                text += QLatin1Char((*simple)[1]);
            }
            else if (escaped == 'x' && i < value.size() && HexValue(value.at(i)) >= 0)
            {
                // Takes as many hex digits as follow. Only the low 16 bits are kept, so \x12345
                // gives 0x2345.
                char16_t code = 0;
                while (i < value.size() && HexValue(value.at(i)) >= 0)
                {
                    code = static_cast<char16_t>((code << 4) + HexValue(value.at(i++)));
                }
                text += QChar(code);
            }
            else if (escaped >= '0' && escaped <= '7')
            {
                // Octal, again without a length limit: \101 gives 1, then 8, then 65, the letter
                // 'A'.
                char16_t code = static_cast<char16_t>(escaped - '0');
                while (i < value.size() && value.at(i) >= '0' && value.at(i) <= '7')
                {
                    code = static_cast<char16_t>((code << 3) + (value.at(i++) - '0'));
                }
                text += QChar(code);
            }
            else if ((escaped == '\n' || escaped == '\r') && i < value.size())
            {
                // An escaped line break adds nothing to the text, so the value goes on in the next
                // line. The two characters of a CR LF pair count as one break, while two equal
                // ones are two breaks.
                const char next = value.at(i);
                if ((next == '\n' || next == '\r') && next != escaped)
                {
                    ++i;
                }
            }
            // Blanks written as escapes are kept.
            chopLimit = text.size();
            continue;
        }
        if (ch == '"')
        {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
            {
                // Blanks after a closing quote are dropped, so text that follows it is joined
                // directly to the quoted part.
                skipBlanks();
                chopLimit = text.size();
            }
            continue;
        }
        if (ch == ',' && !inQuotes)
        {
            if (!quoted)
            {
                ChopTrailingBlanks(text, chopLimit);
            }
            // One comma is enough to make a list, and the item after the last comma counts even
            // when empty: "a," gives "a" and an empty string.
            result.isList = true;
            result.list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
            continue;
        }
        // The search starts one past i because the current character may be a quoted comma.
        // Starting at i would find an empty run there and the loop would never advance.
        qsizetype j = i + 1;
        while (j < value.size() && value.at(j) != '\\' && value.at(j) != '"' && value.at(j) != ',')
        {
            ++j;
        }
        // The whole run is decoded at once so that multi-byte characters stay together. The
        // characters that end a run are ASCII and cannot occur inside a UTF-8 sequence.
        text += QString::fromUtf8(value.sliced(i, j - i));
        i = j;
    }
    if (!quoted)
    {
        ChopTrailingBlanks(text, chopLimit);
    }
    if (result.isList)
    {
        result.list.append(text);
    }
    return result;
}

// Undoes VariantToString. A tag counts only with both its opening name and the closing ')'; other
// text starting with a single '@' is returned as it is. The numbers passed to sliced are the
// lengths of the tags, 11 for "@ByteArray(".
QVariant StringToVariant(const QString& text)
{
    if (text.startsWith('@'))
    {
        if (text.endsWith(')'))
        {
            if (text.startsWith(QLatin1String("@ByteArray(")))
            {
                return QVariant(QStringView(text).sliced(11).chopped(1).toLatin1());
            }
            if (text.startsWith(QLatin1String("@String(")))
            {
                return QVariant(QStringView(text).sliced(8).chopped(1).toString());
            }
            if (text.startsWith(QLatin1String("@Variant(")))
            {
                QByteArray bytes = QStringView(text).sliced(9).chopped(1).toLatin1();
                QDataStream stream(&bytes, QIODevice::ReadOnly);
                stream.setVersion(QDataStream::Qt_4_0);
                QVariant result;
                stream >> result;
                return result;
            }
            if (text == QLatin1String("@Invalid()"))
            {
                return {};
            }
        }
        if (text.startsWith(QLatin1String("@@")))
        {
            return QVariant(text.sliced(1));
        }
    }
    return QVariant(text);
}

// Yields a QStringList when no item carries a tag, with doubled '@' signs reduced to one. A single
// item with a lone leading '@' turns the whole result into a QVariantList.
QVariant ListToVariant(const QStringList& items)
{
    QStringList strings = items;
    for (QString& item : strings)
    {
        if (item.startsWith('@'))
        {
            if (item.size() < 2 || item.at(1) != '@')
            {
                QVariantList variants;
                // Starts again from items, because earlier entries of strings may have lost an '@'
                // already: "@@Invalid()" would by now look like a real tag.
                for (const QString& each : items)
                {
                    variants.append(StringToVariant(each));
                }
                return variants;
            }
            item.remove(0, 1);
        }
    }
    return strings;
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
}

// One logical line from pos on: its start, its length and where its first unquoted '=' is.
// Quoted text and escaped line breaks continue a line; ';' at its start makes it a comment.
bool NextLine(QByteArrayView data, qsizetype& pos, qsizetype& start, qsizetype& length,
              qsizetype& equals)
{
    // A quote that is never closed makes the line run to the end of the data.
    bool inQuotes = false;
    equals = -1;
    start = pos;
    while (start < data.size() && IsBlank(data.at(start)))
    {
        ++start;
    }
    qsizetype i = start;
    while (i < data.size())
    {
        const char ch = data.at(i++);
        if (ch == '=')
        {
            if (!inQuotes && equals == -1)
            {
                equals = i - 1;
            }
        }
        else if (ch == '\n' || ch == '\r')
        {
            if (i == start + 1)
            {
                ++start;
            }
            else if (!inQuotes)
            {
                // The line break stays unread, and the next call skips it as a leading blank.
                --i;
                break;
            }
        }
        else if (ch == '\\')
        {
            if (i < data.size())
            {
                // The character after a backslash is consumed unseen, so \" does not toggle the
                // quotes and an escaped break does not end the line. For a CR LF pair the second
                // half is taken too.
                const char next = data.at(i++);
                if (i < data.size())
                {
                    const char after = data.at(i);
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                    {
                        ++i;
                    }
                }
            }
        }
        else if (ch == '"')
        {
            inQuotes = !inQuotes;
        }
        else if (ch == ';')
        {
            if (i == start + 1)
            {
                // Skips the comment and the blanks after it, then moves start to the next text, so
                // a comment is never returned as a line.
                while (i < data.size() && data.at(i) != '\n' && data.at(i) != '\r')
                {
                    ++i;
                }
                while (i < data.size() && IsBlank(data.at(i)))
                {
                    ++i;
                }
                start = i;
            }
            else if (!inQuotes)
            {
                // The ';' is left for the next call, which finds it at its start and treats the
                // rest as a comment. In "a=1;note" the line is "a=1".
                --i;
                break;
            }
        }
    }
    pos = i;
    length = i - start;
    // The length is zero only when nothing but blanks and comments was left, so false means the
    // end of the data.
    return length > 0;
}

// Fills the map with whatever could be read even when some lines were bad. QSettings reports a
// false result as a format error.
bool ReadFunction(QIODevice& device, QSettings::SettingsMap& map)
{
    bool ok = true;
    map = DecodeIniSettings(device.readAll(), &ok);
    return ok;
}

bool WriteFunction(QIODevice& device, const QSettings::SettingsMap& map)
{
    // QSettings hands over a QSaveFile: everything must be on the disk before it swaps it in.
    const QByteArray text = EncodeIniSettings(map);
    const auto failed = [&device]
    {
        t_lastWriteError = device.errorString();
        return false;
    };
    qsizetype done = 0;
    while (done < text.size())
    {
        // A device may take less than it is offered, so the rest is offered again. Zero counts as
        // failure too, or the loop could spin forever.
        const qint64 written = device.write(text.constData() + done, text.size() - done);
        if (written <= 0)
        {
            return failed();
        }
        done += written;
    }
    // Devices that are not files have no flush to call, and for them the accepted writes are the
    // whole check.
    if (auto* file = qobject_cast<QFileDevice*>(&device))
    {
        // The last block is still in Qt's buffer. A disk that takes it only in part gives no
        // reason; the second try meets the full disk and says so.
        if (!file->flush() && !file->flush())
        {
            return failed();
        }
    }
    t_lastWriteError.clear();
    return true;
}

} // namespace

QSettings::Format IniSettingsFormat()
{
    // The static runs the registration once, since each further registerFormat call would hand out
    // another format.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), ReadFunction, WriteFunction);
    return format;
}

QByteArray EncodeIniSettings(const QSettings::SettingsMap& map)
{
    // Section by section; keys without one go to "General", a section of that name is
    // "%General".
    QMap<QString, QList<std::pair<QString, QVariant>>> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    {
        // Only the first '/' separates the section: "a/b/c" goes to section "a" as key "b/c",
        // which is written b\c.
        const qsizetype slash = it.key().indexOf('/');
        QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section].push_back({key, it.value()});
    }
    QByteArray out;
    bool first = true;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it)
    {
        if (!first)
        {
            out += '\n';
        }
        first = false;
        out += '[';
        if (it.key().isEmpty())
        {
            out += "General";
        }
        else if (it.key().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        {
            // The '%' keeps a real section of this name apart from keys without a section. Any
            // spelling of the case gets it, because the reader compares without regard to case.
            out += '%';
            out += it.key().toUtf8();
        }
        else
        {
            AppendEscapedKey(it.key(), out);
        }
        out += "]\n";
        for (const auto& [key, value] : it.value())
        {
            AppendEscapedKey(key, out);
            out += '=';
            AppendValue(value, out);
            out += '\n';
        }
    }
    return out;
}

QSettings::SettingsMap DecodeIniSettings(const QByteArray& text, bool* ok)
{
    QSettings::SettingsMap map;
    bool fine = true;
    QByteArrayView data(text);
    // Steps over a UTF-8 byte order mark, which would otherwise become part of the first line.
    qsizetype pos = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Holds the prefix for the keys that follow, including its '/', and is empty for "General" and
    // before the first header.
    QString section;
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = 0;
    while (NextLine(data, pos, start, length, equals))
    {
        if (data.at(start) == '[')
        {
            const qsizetype close = data.indexOf(']', start);
            // The ']' may be absent or belong to a later line, hence the comparison with the
            // line's end. In that case the rest of the line serves as the name, and the text is
            // still reported as faulty.
            QByteArrayView name = close < 0 || close >= start + length
                                      ? data.sliced(start + 1, length - 1)
                                      : data.sliced(start + 1, close - start - 1);
            if (close < 0 || close >= start + length)
            {
                fine = false;
            }
            name = name.trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
            {
                section.clear();
            }
            else
            {
                section = name.compare("%general", Qt::CaseInsensitive) == 0
                              ? QString::fromUtf8(name.sliced(1))
                              : UnescapedKey(name);
                section += '/';
            }
            // Anything after the ']' on the same line is ignored.
            continue;
        }
        if (equals < 0)
        {
            fine = false;
            continue;
        }
        const QString key = section + UnescapedKey(data.sliced(start, equals - start).trimmed());
        // The value runs from just after the '=' to the line's end: for "size=3" at start 0, with
        // length 6 and equals 4, that is one byte from position 5.
        const ValueText value =
            UnescapedValue(data.sliced(equals + 1, start + length - equals - 1));
        // When a key occurs twice, the later value replaces the earlier one.
        map[key] = value.isList ? ListToVariant(value.list) : StringToVariant(value.text);
    }
    if (ok != nullptr)
    {
        *ok = fine;
    }
    return map;
}

QString LastIniWriteError()
{
    return t_lastWriteError;
}

// Lets a caller forget an earlier failure before saving again. A save that ends before
// WriteFunction runs would otherwise leave the old reason in place.
void ClearIniWriteError()
{
    t_lastWriteError.clear();
}

} // namespace quillon::platform
