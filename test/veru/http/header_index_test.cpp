#include "veru/http/header_index.h"

#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   std::string header_index_keys(const ::property_set & set)
   {

      std::string str;

      for (::collection::index i = 0; i < set.get_count(); i++)
      {

         str += std::string(set.property_at(i).m_atom.as_string().c_str()) + "=" + set.property_at(i).as_string().c_str() + ";";

      }

      return str;

   }


} // namespace


TEST(header_index, keys_stay_one_entry_each_whatever_changed_the_set_in_between)
{

   ::property_set set;

   set.set_property("kept", "0");

   ::http::header_index index;

   index.get_or_add(set, "a") = "1";
   index.get_or_add(set, "kept") = "2";
   index.get_or_add(set, "a") = "3";

   EXPECT_EQ(header_index_keys(set), "kept=2;a=3;") << "a key the set held before is found";

   set.erase("kept");

   index.get_or_add(set, "b") = "4";
   index.get_or_add(set, "a") = "5";

   EXPECT_EQ(header_index_keys(set), "a=5;b=4;") << "an erase moved the keys";

   set.clear();

   set.set_property("b", "6");

   index.forget();

   index.get_or_add(set, "b") = "7";

   EXPECT_EQ(header_index_keys(set), "b=7;") << "a set cleared and refilled between heads";

   ::property_set setOther;

   index.get_or_add(setOther, "b") = "8";

   EXPECT_EQ(header_index_keys(setOther), "b=8;") << "another set";
   EXPECT_EQ(header_index_keys(set), "b=7;");

}


TEST(header_index, many_distinct_keys_are_each_stored_once)
{

   ::property_set set;

   ::http::header_index index;

   for (int iPass = 0; iPass < 2; iPass++)
   {

      for (int i = 0; i < 20000; i++)
      {

         index.get_or_add(set, ::atom(::string(("k" + std::to_string(i)).c_str()))) = iPass * 100000 + i;

      }

   }

   ASSERT_EQ(set.get_count(), 20000);
   EXPECT_EQ(set.property_at(0).as_int(), 100000);
   EXPECT_EQ(set.property_at(19999).as_int(), 119999);
   EXPECT_EQ(set.find_index("k12345"), 12345);

}
