/*
 * Keeps a crash copy of the edited song on disk and offers the copies of earlier runs back at
 * start-up. SongChanged raises a flag, Tick turns it into encoded bytes on the caller's thread,
 * and Post queues those bytes as a job for Work on the worker thread. Removals go through the same
 * queue, so they cannot overtake an earlier write. The mutex guards the queue, the busy and stop
 * flags and the last error. The change flag and the time of the last copy are used without it, so
 * the calls that touch them must stay on one thread.
 */
#include <song/SongRecovery.h>

#include <song/SongDocument.h>

#include <notation/Prompter.h>
#include <platform/ProcessInfo.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace quillon::song
{

namespace
{

// A copy file: the marker line, the song's path, the time, the encoding and the writer, then
// "*LINES:" and the song's lines, all in UTF-8 with CR LF. The path is escaped so that no line
// break of a name can end its line.
constexpr std::string_view kMarker = "*QUILLON RECOVERY COPY: 1";
// The space after the colon belongs to the key. The decoder cuts off exactly the key's length, so
// changing a key makes copies already on disk unreadable.
constexpr std::string_view kSongKey = "*SONG: ";
constexpr std::string_view kWrittenKey = "*WRITTEN: ";
constexpr std::string_view kEncodingKey = "*ENCODING: ";
constexpr std::string_view kOwnerKey = "*OWNER: ";
constexpr std::string_view kLinesKey = "*LINES:";
constexpr std::string_view kExtension = ".recovery";

// The backslash is escaped too, or a folder such as "C:\new" would come back with a line feed in
// place of "\n". It is stored as "C:\\new".
std::string EscapePath(std::string_view path)
{
    std::string out;
    for (const char c : path)
    {
        if (c == '\\')
        {
            out += "\\\\";
        }
        else if (c == '\r')
        {
            out += "\\r";
        }
        else if (c == '\n')
        {
            out += "\\n";
        }
        else
        {
            out += c;
        }
    }
    return out;
}

std::string UnescapePath(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A backslash at the very end has no partner and is kept as it is. Before a character
        // other than 'r' or 'n' it is dropped and the character stays, which also turns "\\" back
        // into one backslash.
        if (text[i] == '\\' && i + 1 < text.size())
        {
            const char next = text[++i];
            out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

// Read in both directions, by value when encoding and by name when decoding. The names are stored
// in copy files, so a renamed entry would no longer match older copies.
constexpr std::pair<TextEncoding, std::string_view> kEncodingNames[] = {
    {TextEncoding::Utf8, "UTF-8"},         {TextEncoding::Utf8Bom, "UTF-8 BOM"},
    {TextEncoding::Windows1252, "CP1252"}, {TextEncoding::Utf16Le, "UTF-16LE"},
    {TextEncoding::Utf16Be, "UTF-16BE"},
};

std::optional<std::int64_t> ReadNumber(std::string_view text)
{
    // Eighteen digits are at most 999999999999999999, which fits in 64 bits, so the sum below
    // cannot overflow. A sign is refused like any other non-digit.
    if (text.empty() || text.size() > 18)
    {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::int64_t SystemNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::string RecoveryCopy::SongName() const
{
    return song.songPath.empty() ? std::string("Untitled") : FileNameWithoutFolder(song.songPath);
}

std::string EncodeRecoveryCopy(const RecoverySnapshot& song, std::int64_t writtenAtMs,
                               int ownerProcess)
{
    // Stays in force for a value the table lacks. This names the encoding of the song's own file;
    // the copy itself is written as UTF-8 whatever it says.
    std::string encoding = "UTF-8";
    for (const auto& [value, name] : kEncodingNames)
    {
        if (value == song.encoding)
        {
            encoding = std::string(name);
        }
    }
    std::vector<std::string> lines = {
        std::string(kMarker),
        std::string(kSongKey) + EscapePath(song.songPath),
        std::string(kWrittenKey) + std::to_string(writtenAtMs),
        std::string(kEncodingKey) + encoding,
        std::string(kOwnerKey) + std::to_string(ownerProcess),
        std::string(kLinesKey),
    };
    lines.insert(lines.end(), song.lines.begin(), song.lines.end());
    return EncodeText(lines, TextEncoding::Utf8).bytes;
}

std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes)
{
    DecodedText text = DecodeText(bytes);
    std::vector<std::string>& lines = text.lines;
    constexpr std::size_t kHeadLines = 6;
    // The size test must come first, because the tests after it index the six head lines. Exactly
    // six lines is a valid copy of a song without lines.
    if (lines.size() < kHeadLines || lines[0] != kMarker || !lines[1].starts_with(kSongKey) ||
        !lines[2].starts_with(kWrittenKey) || !lines[3].starts_with(kEncodingKey) ||
        !lines[4].starts_with(kOwnerKey) || lines[5] != kLinesKey)
    {
        return std::nullopt;
    }
    RecoveryCopy copy;
    copy.song.songPath = UnescapePath(std::string_view(lines[1]).substr(kSongKey.size()));
    const auto written = ReadNumber(std::string_view(lines[2]).substr(kWrittenKey.size()));
    const auto owner = ReadNumber(std::string_view(lines[4]).substr(kOwnerKey.size()));
    if (!written || !owner)
    {
        return std::nullopt;
    }
    copy.writtenAtMs = *written;
    copy.ownerProcess = static_cast<int>(*owner);
    const std::string_view encoding = std::string_view(lines[3]).substr(kEncodingKey.size());
    // A name that matches no entry leaves the snapshot's default, UTF-8, so the song's lines are
    // still recovered.
    for (const auto& [value, name] : kEncodingNames)
    {
        if (name == encoding)
        {
            copy.song.encoding = value;
        }
    }
    copy.song.lines.assign(std::make_move_iterator(lines.begin() + kHeadLines),
                           std::make_move_iterator(lines.end()));
    return copy;
}

std::string RecoveryTimeText(std::int64_t ms)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
#if defined(_WIN32)
    // The Windows function takes the result first and the time second, the reverse of localtime_r.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

SongRecovery::SongRecovery(FileAccess& files, std::string folder)
    : SongRecovery(files, std::move(folder), Options{})
{
}

SongRecovery::SongRecovery(FileAccess& files, std::string folder, Options options)
    : m_files(files), m_folder(std::move(folder)), m_options(std::move(options))
{
    // The defaults must be settled before the file name is built, since the name contains the
    // process number.
    if (m_options.process == 0)
    {
        m_options.process = platform::CurrentProcessId();
    }
    if (!m_options.ownerRunning)
    {
        m_options.ownerRunning = [](int process) { return platform::SameProgramRunning(process); };
    }
    // One file per run, so two programs open at once keep a copy each.
    m_ownFile = m_folder + "/song-" + std::to_string(m_options.process) + "-" +
                std::to_string(Now()) + std::string(kExtension);
    // Started last, because Work uses the folder, the queue and the options' surroundings as soon
    // as it runs.
    m_worker = std::thread([this] { Work(); });
}

SongRecovery::~SongRecovery()
{
    {
        // Setting the flag under the mutex keeps it from falling between the worker's test and its
        // sleep, which would lose the wake-up and leave join waiting. The lock is released before
        // join because the worker needs it to finish.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

std::int64_t SongRecovery::Now() const
{
    return m_options.now ? m_options.now() : SystemNowMs();
}

// Reads the folder directly on the caller's thread, not through the queue. Files that cannot be
// read or decoded are passed over and left on disk.
std::vector<RecoveryCopy> SongRecovery::FindCopies() const
{
    std::vector<RecoveryCopy> copies;
    for (const std::string& path : m_files.FilesIn(m_folder))
    {
        if (!path.ends_with(kExtension) || path == m_ownFile)
        {
            continue;
        }
        const auto bytes = m_files.ReadAll(path);
        auto copy = bytes ? DecodeRecoveryCopy(*bytes) : std::nullopt;
        // A copy under this run's number but not its file is from an earlier run that had it.
        if (!copy || (copy->ownerProcess != m_options.process &&
                      m_options.ownerRunning(copy->ownerProcess)))
        {
            continue;
        }
        copy->file = path;
        copies.push_back(std::move(*copy));
    }
    // Copies with equal times keep the order in which the folder listed them.
    std::stable_sort(copies.begin(), copies.end(), [](const auto& a, const auto& b)
                     { return a.writtenAtMs > b.writtenAtMs; });
    return copies;
}

void SongRecovery::SongChanged()
{
    m_changed = true;
}

void SongRecovery::Tick(const std::function<RecoverySnapshot()>& snapshot)
{
    if (!m_changed)
    {
        return;
    }
    const std::int64_t now = Now();
    // With the default 30000 ms and a copy made at 100000, ticks up to 129999 return here and the
    // one at 130000 writes. The change flag stays set meanwhile, so the waiting edit is picked up
    // later.
    if (m_lastCopyAt && now - *m_lastCopyAt < m_options.intervalMs)
    {
        return;
    }
    m_changed = false;
    m_lastCopyAt = now;
    // The snapshot is requested only once a copy is due, so the frequent idle ticks cost next to
    // nothing.
    Post({m_ownFile, EncodeRecoveryCopy(snapshot(), now, m_options.process)});
}

void SongRecovery::Discard()
{
    m_changed = false;
    // Without a last time, the first change after this is copied at the next Tick instead of
    // waiting out the interval.
    m_lastCopyAt.reset();
    Post({m_ownFile, std::nullopt});
}

void SongRecovery::Adopt(const RecoveryCopy& copy)
{
    // For a copy that already is this run's file, the second job would delete what the first one
    // wrote. The original time is kept, so a later question still shows when the song was really
    // copied.
    if (copy.file != m_ownFile)
    {
        // The restored song moves to this run's file: written there first, then the old copy
        // goes, so there is always one on the disk.
        Post({m_ownFile,
              EncodeRecoveryCopy(copy.song, copy.writtenAtMs, m_options.process)});
        Post({copy.file, std::nullopt});
    }
    // The restored state is already queued, so a change flag set earlier needs no further copy.
    // The interval starts now, and the next edit waits for it.
    m_changed = false;
    m_lastCopyAt = Now();
}

void SongRecovery::Remove(const RecoveryCopy& copy)
{
    Post({copy.file, std::nullopt});
}

void SongRecovery::Flush()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: Work takes a job out before carrying it out, and the busy flag
    // covers that gap.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

std::string SongRecovery::LastError() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastError;
}

void SongRecovery::Post(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        // A newer copy of the same file makes a waiting one needless; order is kept otherwise,
        // so a removal always comes after the write it follows.
        if (!m_jobs.empty() && m_jobs.back().path == job.path)
        {
            m_jobs.back() = std::move(job);
        }
        else
        {
            m_jobs.push_back(std::move(job));
        }
    }
    m_wake.notify_all();
}

void SongRecovery::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // The queue is tested rather than the stop flag, so jobs still waiting at shutdown are
        // carried out before the thread ends.
        if (m_jobs.empty())
        {
            return; // stopping, with nothing left to do
        }
        Job job = std::move(m_jobs.front());
        m_jobs.erase(m_jobs.begin());
        m_busy = true;
        // The disk work runs unlocked, so Post on the UI thread does not wait for a slow write.
        lock.unlock();
        std::string error;
        if (job.bytes)
        {
            error = m_files.MakeFolder(m_folder);
            if (error.empty())
            {
                error = m_files.WriteAll(job.path, *job.bytes);
            }
        }
        else if (m_files.FileExists(job.path))
        {
            error = m_files.RemoveFile(job.path);
        }
        lock.lock();
        m_busy = false;
        // A later success does not clear the text; it stays until another failure replaces it.
        if (!error.empty())
        {
            m_lastError = error;
        }
        if (m_jobs.empty())
        {
            m_idle.notify_all();
        }
    }
}

std::string RecoveryQuestion(const RecoveryCopy& copy)
{
    return "Quillon Guitar was not closed properly. A recovery copy of \"" + copy.SongName() +
           "\" written " + RecoveryTimeText(copy.writtenAtMs) +
           " was found.\r\n\r\nRestore it? (No deletes the copy; Cancel keeps it for the next "
           "start.)";
}

bool OfferRecovery(SongDocument& document, SongRecovery& recovery, notation::Prompter& prompter)
{
    for (const RecoveryCopy& copy : recovery.FindCopies())
    {
        switch (prompter.AskYesNoCancel(RecoveryQuestion(copy)))
        {
        case notation::PromptAnswer::Yes:
            // Restoring comes before Adopt, which clears the change flag and so covers any change
            // reported during the restore.
            document.RestoreRecoveryCopy(copy.song);
            recovery.Adopt(copy);
            return true;
        case notation::PromptAnswer::No:
            recovery.Remove(copy);
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace quillon::song
