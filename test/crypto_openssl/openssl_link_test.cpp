#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdio>
#include <string>

TEST(OpenSsl, Sha256OfAbcIsTheStandardDigest)
{
   unsigned char digest[EVP_MAX_MD_SIZE];
   unsigned int size = 0;
   ASSERT_EQ(EVP_Digest("abc", 3, digest, &size, EVP_sha256(), nullptr), 1);
   std::string hex;
   for (unsigned int i = 0; i < size; i++)
   {
      char sz[3];
      std::snprintf(sz, sizeof(sz), "%02x", digest[i]);
      hex += sz;
   }
   EXPECT_EQ(hex, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
