/*
 * Exercises a stream that is built with a fixed capacity and commits its storage in steps. One
 * test moves the size up and down through SetSize, the other lets Write do the growing and reads
 * the bytes back. Both end by going past the capacity, where EVirtualMemory must be thrown and the
 * size must stay as it was.
 */
#include <midi/unitVirtualMemory.h>

#include <midi/unitMidiGlobals.h>

#include <gtest/gtest.h>

#include <array>

namespace quillon::midi
{
namespace
{

TEST(TVirtualMemoryStreamTest, SetSize_CommitsWholeStepsUpToTheCapacity)
{
    TVirtualMemoryStream stream(5000);
    EXPECT_EQ(stream.Size(), 0u);
    const std::byte* base = stream.Memory();
    struct Step
    {
        std::size_t asked;
        std::size_t committed;
    };
    // Sizes round up to a multiple of 1024 and are then cut at the capacity: 1025 commits 2048,
    // while 4500 would round to 5120 and stops at 5000.
    for (const Step step : {Step{1, 1024}, Step{1024, 1024}, Step{1025, 2048}, Step{4500, 5000},
                            Step{5000, 5000}, Step{2000, 2048}, Step{0, 0}})
    {
        SCOPED_TRACE(step.asked);
        stream.SetSize(step.asked);
        EXPECT_EQ(stream.Size(), step.committed);
        EXPECT_EQ(stream.Memory(), base);
    }
    try
    {
        stream.SetSize(5001);
        FAIL() << "no exception";
    }
    catch (const EVirtualMemory& error)
    {
        EXPECT_STREQ(error.what(), "Size exceeds capacity");
    }
    EXPECT_EQ(stream.Size(), 0u);
}

TEST(TVirtualMemoryStreamTest, Write_GrowsAndReadsBack)
{
    TVirtualMemoryStream stream(2048);
    const std::array<std::byte, 3> bytes{std::byte{1}, std::byte{2}, std::byte{3}};
    stream.Seek(0);
    stream.Write(bytes);
    EXPECT_EQ(stream.Size(), 1024u);
    EXPECT_EQ(stream.Position(), 3u);
    stream.Seek(1);
    std::array<std::byte, 4> back{};
    EXPECT_EQ(stream.Read(back), 4u);
    EXPECT_EQ(back[0], std::byte{2});
    EXPECT_EQ(back[1], std::byte{3});
    EXPECT_EQ(back[2], std::byte{0});

    stream.Seek(5000);
    EXPECT_EQ(stream.Position(), 1024u); // a seek stays within the committed size
    stream.SetSize(2048);
    stream.Seek(2047);
    // One byte is left before the capacity, so a write of three must fail as a whole, without
    // moving the position.
    EXPECT_THROW(stream.Write(bytes), EVirtualMemory);
    EXPECT_EQ(stream.Position(), 2047u);
    EXPECT_EQ(stream.Size(), 2048u);
}

} // namespace
} // namespace quillon::midi
