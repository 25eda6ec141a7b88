#include "led_design/document/block_file_sink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>


// Writes of every size, one larger than a block among them, reach the stream in their order;
// a sink given nothing writes nothing; a stream that fails stays failed.
TEST(BlockFileSink, BytesReachTheStreamInTheirOrderAndAFailureStaysVisible)
{

   std::string strExpected;

   std::ostringstream stream;

   {

      block_file_sink sink(stream);

      for (int i = 0; i < 3000; i++)
      {
         std::string strPiece((size_t) (i * 7919 % 9001), (char) ('a' + i % 26));
         if (i == 1500)
         {
            strPiece.assign(5 * 1024 * 1024 + 3, 'Z');
         }
         strExpected += strPiece;
         sink.write(strPiece.data(), (memsize) strPiece.size());
      }

      sink.finish();

   }

   EXPECT_EQ(stream.str().size(), strExpected.size());

   EXPECT_TRUE(stream.str() == strExpected);

   // A writer that fails before its first byte leaves the sink with no block to hand over.
   std::ostringstream streamNothing;

   {

      block_file_sink sink(streamNothing);

      sink.finish();

   }

   EXPECT_TRUE(streamNothing.str().empty());

   std::ofstream streamNotOpen;

   {

      block_file_sink sink(streamNotOpen);

      sink.write("abc", 3);

   }

   EXPECT_TRUE(streamNotOpen.fail());

}
