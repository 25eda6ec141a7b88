#include "veru/message/message_kind.h"

#include <gtest/gtest.h>


TEST(MessageKind, TableOfIds_GivesTheirFamilies)
{

   struct case_t { unsigned int uMessage; int iKind; };

   const case_t cases[] =
   {
      { 160, 1 }, { 161, 1 }, { 162, 1 }, { 163, 0 }, { 511, 0 }, { 512, 1 }, { 513, 1 }, { 521, 1 },
      { 522, 14 }, { 523, 0 }, { 276, 2 }, { 277, 2 }, { 5, 3 }, { 3, 4 }, { 44, 5 }, { 1, 6 }, { 129, 6 },
      { 6, 7 }, { 134, 8 }, { 33, 9 }, { 20, 10 }, { 24, 11 }, { 32, 12 }, { 275, 13 }, { 279, 15 },
      { 10, 16 }, { 132, 17 }, { 255, 0 }, { 256, 18 }, { 260, 18 }, { 263, 18 }, { 264, 0 }, { 265, 18 },
      { 266, 0 }, { 78, 19 }, { 8, 23 }, { 7, 24 }, { 273, 25 }, { 70, 26 }, { 71, 26 }, { 131, 27 },
      { 0x880F, 29 }, { 0x8811, 30 }, { 0x8800, 0 }, { 0, 0 }, { 0x12, 0 }, { 0xFFFFFFFF, 0 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::message_kind((::enum_message) c.uMessage), c.iKind) << "message id " << c.uMessage;

   }

}
