#include "crypto_openssl/length_pieces.h"

#include "veru/exception/exception.h"

#include <openssl/rand.h>

#include <climits>


namespace crypto_openssl
{


   namespace
   {


      // Whole cipher blocks, well inside an int.
      constexpr memsize g_iLengthPiece = 1LL << 30;


      int piece_length(memsize iLeft)
      {

         return (int) (iLeft < g_iLengthPiece ? iLeft : g_iLengthPiece);

      }


   } // namespace


   bool cipher_update_whole(EVP_CIPHER_CTX * pctx, unsigned char * pOut, memsize & iOut, const unsigned char * pIn, memsize iSize)
   {

      iOut = 0;

      for (memsize iDone = 0; iDone < iSize;)
      {

         int iPiece = piece_length(iSize - iDone);

         int iWritten = 0;

         if (EVP_CipherUpdate(pctx, pOut + iOut, &iWritten, pIn + iDone, iPiece) != 1)
         {

            return false;

         }

         iDone += iPiece;

         iOut += iWritten;

      }

      return true;

   }


   bool random_bytes_whole(unsigned char * p, memsize iSize)
   {

      for (memsize iDone = 0; iDone < iSize;)
      {

         int iPiece = piece_length(iSize - iDone);

         if (RAND_bytes(p + iDone, iPiece) != 1)
         {

            return false;

         }

         iDone += iPiece;

      }

      return true;

   }


   ::block hmac_key_in_range(const EVP_MD * pmd, const ::block & blockKey, unsigned char (& uchaDigest)[EVP_MAX_MD_SIZE])
   {

      if (blockKey.size() <= INT_MAX)
      {

         return blockKey;

      }

      unsigned int uSize = 0;

      if (EVP_Digest(blockKey.data(), (size_t) blockKey.size(), uchaDigest, &uSize, pmd, nullptr) != 1)
      {

         throw ::exception(::error_failed, "crypto_openssl: the long key's digest failed");

      }

      return ::block(uchaDigest, (memsize) uSize);

   }


} // namespace crypto_openssl
