#include "led_design/format/unique_name.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


TEST(UniqueName, CountsUpTheTrailingNumber)
{

   struct case_t { const char * proposed; const char * base; std::vector < const char * > names; const char * expected; };

   const case_t cases[] =
   {
      { "Screen 3", "Screen", { "Screen 1", "screen 4" }, "Screen 5" },
      { "Screen 3", "Screen", {}, "Screen 4" },
      { "Screen", "Screen", {}, "Screen1" },
      { "Screen", "Screen", { "", "SCREEN1" }, "Screen2" },
      { "Screen", "Screen", { "Acreen1" }, "Screen1" },
      { "Zone 1", "Screen", { "zone 2" }, "Zone 3" },
      { "12", "Screen", {}, "Screen13" },
      { "A7", "Screen", {}, "Screen1" },
      { "Layer 999", "Screen", {}, "" },
      { "Layer 998", "Screen", { "Layer 999" }, "Layer 999" },
      { "Layer 99999999999999999999", "Screen", {}, "" },
      { "", "Screen", {}, "1" },
      { "Écran 2", "Screen", { "écran 3" }, "Écran 3" },
      { "Écran 2", "Screen", { "Écran 3" }, "Écran 4" },
      { "Wall \xd9\xa3", "Screen", {}, "Wall 1" },
   };

   for (const auto & c : cases)
   {

      ::string_array straNames;

      for (auto psz : c.names)
      {

         straNames.add(psz);

      }

      EXPECT_EQ(std::string(::unique_name(c.proposed, c.base, straNames).c_str()), c.expected) << c.proposed;

   }

}


TEST(UniqueName, NextFreeNameEndsAt999)
{

   ::string_array straNames;

   EXPECT_EQ(std::string(::next_free_name("Screen ", 998, straNames).c_str()), "Screen 999");

   EXPECT_EQ(std::string(::next_free_name("Screen ", 999, straNames).c_str()), "");

   EXPECT_EQ(std::string(::next_free_name("Screen ", 2147483647, straNames).c_str()), "");

}
