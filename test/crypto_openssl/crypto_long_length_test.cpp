#include "crypto_test_services.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <string>


using crypto_test::block_of;
using crypto_test::new_crypto;


// ThreadSanitizer keeps shadow memory for pages written at run time: four gibibytes written
// cost it tens of gibibytes and minutes. These cases start no thread, so that lane loses nothing.
#if defined(__SANITIZE_THREAD__)
#define SKIP_WHERE_WRITTEN_PAGES_ARE_SHADOWED() GTEST_SKIP() << "four gibibytes under ThreadSanitizer"
#else
#define SKIP_WHERE_WRITTEN_PAGES_ARE_SHADOWED()
#endif


namespace
{


   // Four gibibytes and a little: a length an int cast would cut to the little.
   constexpr memsize g_iPastFourGibibytes = (1LL << 32) + 16;


   // Zero-filled pages straight from the system: untouched, they cost no memory until written.
   class zero_pages
   {
   public:


      unsigned char * m_p = nullptr;
      memsize m_iSize = 0;


      explicit zero_pages(memsize iSize) :
         m_iSize(iSize)
      {

#ifdef _WIN32
         m_p = (unsigned char *) ::VirtualAlloc(nullptr, (SIZE_T) iSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
         auto p = ::mmap(nullptr, (size_t) iSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
         m_p = p == MAP_FAILED ? nullptr : (unsigned char *) p;
#endif

      }


      ~zero_pages()
      {

         if (!m_p)
         {

            return;

         }

#ifdef _WIN32
         ::VirtualFree(m_p, 0, MEM_RELEASE);
#else
         ::munmap(m_p, (size_t) m_iSize);
#endif

      }


      zero_pages(const zero_pages &) = delete;
      zero_pages & operator = (const zero_pages &) = delete;


      ::block block() const { return ::block(m_p, m_iSize); }


   };


   std::string bytes_at(const ::memory & memory, memsize iOffset, memsize iSize)
   {

      return std::string((const char *) memory.data() + iOffset, (size_t) iSize);

   }


   bool all_zero(const unsigned char * p, memsize iSize)
   {

      for (memsize i = 0; i < iSize; i++)
      {

         if (p[i] != 0)
         {

            return false;

         }

      }

      return true;

   }


} // namespace


TEST(CryptoLongLengths, TheCipherTakesEveryByteOfAnInputPastFourGibibytes)
{

   SKIP_WHERE_WRITTEN_PAGES_ARE_SHADOWED();

   auto pcrypto = new_crypto();

   // One zero block gives the zero block's ciphertext, then the full padding block's.
   ::memory memoryOneBlock;

   pcrypto->encrypt(memoryOneBlock, block_of(std::string(16, '\0')), block_of("k"));

   ASSERT_EQ(memoryOneBlock.size(), 32);

   zero_pages pages(g_iPastFourGibibytes);

   ASSERT_NE(pages.m_p, nullptr);

   ::memory memoryEncrypted;

   pcrypto->encrypt(memoryEncrypted, pages.block(), block_of("k"));

   ASSERT_EQ(memoryEncrypted.size(), g_iPastFourGibibytes + 16);

   EXPECT_EQ(bytes_at(memoryEncrypted, g_iPastFourGibibytes - 16, 32), bytes_at(memoryOneBlock, 0, 32));

}


TEST(CryptoLongLengths, TheAuthenticatedCipherEncryptsEveryByteOfAnInputPastFourGibibytes)
{

   SKIP_WHERE_WRITTEN_PAGES_ARE_SHADOWED();

   auto pcrypto = new_crypto();

   pcrypto->m_uKeyDerivationIterations = 1000;

   ::memory memoryEncrypted;

   {

      zero_pages pages(g_iPastFourGibibytes);

      ASSERT_NE(pages.m_p, nullptr);

      pcrypto->encrypt_authenticated(memoryEncrypted, pages.block(), block_of("k"));

   }

   ASSERT_GT(memoryEncrypted.size(), g_iPastFourGibibytes + 16);

   // The stream's last text block, just before the tag: zeros only if left unencrypted.
   EXPECT_FALSE(all_zero(memoryEncrypted.data() + memoryEncrypted.size() - 32, 16));

}


TEST(CryptoLongLengths, RandomBytesFillABlockPastFourGibibytesToItsEnd)
{

   SKIP_WHERE_WRITTEN_PAGES_ARE_SHADOWED();

   auto pcrypto = new_crypto();

   zero_pages pages(g_iPastFourGibibytes);

   ASSERT_NE(pages.m_p, nullptr);

   pcrypto->random_bytes(pages.block());

   EXPECT_FALSE(all_zero(pages.m_p + g_iPastFourGibibytes - 16, 16));

}


// A key longer than the digest's block is replaced by its digest inside HMAC, so the digest
// as the key gives the same answer: a key cut short does not.
TEST(CryptoLongLengths, KeysPastFourGibibytesAreTakenWhole)
{

   SKIP_WHERE_WRITTEN_PAGES_ARE_SHADOWED();

   auto pcrypto = new_crypto();

   pcrypto->m_uKeyDerivationIterations = 1000;

   zero_pages pages((1LL << 32) + 1);

   ASSERT_NE(pages.m_p, nullptr);

   unsigned char uchaLong[20] = {};

   ASSERT_EQ(pcrypto->hmac(uchaLong, block_of("data"), pages.block()), uchaLong);

   ::memory memorySha1;

   pcrypto->sha1(memorySha1, pages.block());

   unsigned char uchaDigestKey[20] = {};

   ASSERT_EQ(pcrypto->hmac(uchaDigestKey, block_of("data"), ::block(memorySha1.data(), memorySha1.size())), uchaDigestKey);

   EXPECT_EQ(std::string((const char *) uchaLong, 20), std::string((const char *) uchaDigestKey, 20));

   ::memory memoryEncrypted;

   pcrypto->encrypt_authenticated(memoryEncrypted, block_of("kept text"), pages.block());

   ::memory memorySha256;

   pcrypto->sha256(memorySha256, pages.block());

   ::memory memoryDecrypted;

   EXPECT_NO_THROW(pcrypto->decrypt_authenticated(memoryDecrypted, memoryEncrypted, ::block(memorySha256.data(), memorySha256.size())));

   EXPECT_EQ(crypto_test::text_of(memoryDecrypted), "kept text");

}
