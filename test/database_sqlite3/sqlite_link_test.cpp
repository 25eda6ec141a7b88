#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

TEST(Sqlite, TableInTemporaryFileKeepsRow)
{
   auto path = std::filesystem::temp_directory_path() / "vestrel_sqlite_link_test.sqlite";
   std::filesystem::remove(path);
   sqlite3 * pdb = nullptr;
   ASSERT_EQ(sqlite3_open(path.string().c_str(), &pdb), SQLITE_OK);
   ASSERT_EQ(sqlite3_exec(pdb, "CREATE TABLE blobtable (id TEXT PRIMARY KEY, value BLOB);"
      "INSERT INTO blobtable VALUES ('screen', x'0102');", nullptr, nullptr, nullptr), SQLITE_OK);
   sqlite3_close(pdb);

   ASSERT_EQ(sqlite3_open(path.string().c_str(), &pdb), SQLITE_OK);
   sqlite3_stmt * pstmt = nullptr;
   ASSERT_EQ(sqlite3_prepare_v2(pdb, "SELECT value FROM blobtable WHERE id = ?", -1, &pstmt, nullptr), SQLITE_OK);
   sqlite3_bind_text(pstmt, 1, "screen", -1, SQLITE_STATIC);
   ASSERT_EQ(sqlite3_step(pstmt), SQLITE_ROW);
   ASSERT_EQ(sqlite3_column_bytes(pstmt, 0), 2);
   auto p = static_cast<const unsigned char *>(sqlite3_column_blob(pstmt, 0));
   EXPECT_EQ(p[0], 1);
   EXPECT_EQ(p[1], 2);
   sqlite3_finalize(pstmt);
   sqlite3_close(pdb);
   std::filesystem::remove(path);
}
