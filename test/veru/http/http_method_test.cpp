#include "veru/sockets/http_method.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(HttpMethodText, TextsAndMethodsBothWaysWithGetForAnythingElse)
{

   struct case_t { const char * pszText; ::enum_http_method emethod; };

   const case_t cases[] =
   {
      { "get", ::e_http_method_get },
      { "Post", ::e_http_method_post },
      { "PUT", ::e_http_method_put },
      { "DELETE", ::e_http_method_get },
      { "", ::e_http_method_get },
      { "posts", ::e_http_method_get },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::sockets::http_method_from_text(c.pszText), c.emethod) << c.pszText;

   }

   EXPECT_STREQ(::sockets::http_method_text(::e_http_method_get), "GET");
   EXPECT_STREQ(::sockets::http_method_text(::e_http_method_post), "POST");
   EXPECT_STREQ(::sockets::http_method_text(::e_http_method_put), "PUT");
   EXPECT_STREQ(::sockets::http_method_text((::enum_http_method) 7), "GET");
   EXPECT_STREQ(::sockets::http_method_text((::enum_http_method) 0), "GET");

}
