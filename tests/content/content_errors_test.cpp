/*
 * Checks the shared text that gathers content errors: the first message brings the header with it,
 * and a message that would take the text to 2000 characters is dropped whole. ContentErrors keeps
 * its text in static state, so the fixture clears it before and after each test, and one test's
 * messages can't reach the next.
 */
#include "content/content_errors.h"

#include <gtest/gtest.h>

#include <string>

class ContentErrorsTest : public ::testing::Test {
  protected:
    void SetUp() override { ContentErrors::clear(); }
    void TearDown() override { ContentErrors::clear(); }
};

TEST_F(ContentErrorsTest, FirstMessageBringsTheHeader) {
    EXPECT_EQ(ContentErrors::text(), "");
    ContentErrors::add("Can't load fish def Brown for outing River.\n");
    ContentErrors::add("Outing validation code (RVC) doesn't match for outing River.\n");
    EXPECT_EQ(ContentErrors::text(),
              "content_errors.txt\nErrors were found in outing, fish or food files:\n\n"
              "Can't load fish def Brown for outing River.\n"
              "Outing validation code (RVC) doesn't match for outing River.\n");
    ContentErrors::clear();
    EXPECT_EQ(ContentErrors::text(), "");
}

TEST_F(ContentErrorsTest, TextStaysBelowTwoThousandCharacters) {
    const size_t header = kContentErrorsHeader.size();
    // A first message that would take the header and itself to 2000 is dropped,
    // and the text stays empty (no header without a message).
    ContentErrors::add(std::string(2000 - header, 'a'));
    EXPECT_EQ(ContentErrors::text(), "");
    ContentErrors::add(std::string(1999 - header, 'b'));
    EXPECT_EQ(ContentErrors::text().size(), 1999u);

    ContentErrors::clear();
    ContentErrors::add("first\n");
    // The header is 69 characters and "first\n" makes 75, so room is 1924. A message of 1925 is
    // dropped without using up the room, which is why one of 1924 still fits after it.
    const size_t room = 1999 - ContentErrors::text().size();
    ContentErrors::add(std::string(room + 1, 'x'));  // would reach 2000: dropped
    EXPECT_EQ(ContentErrors::text().size(), header + 6);
    ContentErrors::add(std::string(room, 'y'));  // reaches 1999: kept
    EXPECT_EQ(ContentErrors::text().size(), 1999u);
    EXPECT_EQ(ContentErrors::text().back(), 'y');
    ContentErrors::add("z");  // nothing more fits
    EXPECT_EQ(ContentErrors::text().back(), 'y');
}
