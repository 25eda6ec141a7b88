#include "veru/payload/path_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>


TEST(PathObject, TextFormIsThePathTextWithStrncpyFilling)
{

   auto ppathobject = ::pointer < ::file::path_object >::adopt(new ::file::path_object(::file::path("D:\\a\\b.txt")));

   EXPECT_EQ(ppathobject->sz_len(), 11);

   EXPECT_EQ(static_cast < ::subparticle * >(ppathobject.m_p)->get_zero_b(), 11) << "the root's slot gives the same length";

   struct case_t { long long iCount; std::string strExpected; };

   const case_t casea[] = { { 11, std::string("D:/a/b.txt\0", 11) }, { 4, "D:/a" }, { 14, std::string("D:/a/b.txt\0\0\0\0", 14) }, { 0, "" } };

   for (auto & c : casea)
   {

      char sz[16];

      std::memset(sz, 'Z', sizeof(sz));

      ppathobject->to_sz(sz, c.iCount);

      EXPECT_EQ(std::string(sz, (size_t) c.iCount), c.strExpected) << c.iCount;

      EXPECT_EQ(sz[c.iCount], 'Z') << c.iCount << ": nothing past the count";

   }

   ppathobject->to_sz(nullptr, 4);

   auto pparticle = ::pointer < ::particle >::adopt(new ::particle());

   EXPECT_EQ(pparticle->get_zero_b(), 0) << "an object without a text form";

}
