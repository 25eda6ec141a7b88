#include "compress_zlib/compress.h"

#include "veru/exception/exception.h"
#include "veru/file/file.h"

#include <zlib.h>


namespace compress_zlib
{


   namespace
   {


      constexpr int BLOCK_SIZE = 65536;
      // 15 window bits; +16 writes a gzip header; +32 reads either header.
      constexpr int WINDOW_BITS = 15;


      [[noreturn]] void throw_zlib(const char * pszStep, int iResult)
      {

         ::string str;

         str.format("compress_zlib: %s failed (%d)", pszStep, iResult);

         throw ::exception(::error_failed, str);

      }


      void write_output(::file::file * pfileDestination, const unsigned char * pb, uInt uAvailableOut)
      {

         auto iCount = (memsize) (BLOCK_SIZE - uAvailableOut);

         if (iCount > 0)
         {

            pfileDestination->write(pb, iCount);

         }

      }


   } // namespace


   compress::~compress() = default;


   void compress::transfer(::file::file * pfileDestination, ::file::file * pfileSource, const ::function < void(long long) > & function)
   {

      z_stream stream{};

      auto iResult = ::deflateInit2(&stream, m_iLevel, Z_DEFLATED, WINDOW_BITS + (m_bGzip ? 16 : 0), 8, Z_DEFAULT_STRATEGY);

      if (iResult != Z_OK)
      {

         throw_zlib("deflateInit2", iResult);

      }

      unsigned char bIn[BLOCK_SIZE];

      unsigned char bOut[BLOCK_SIZE];

      try
      {

         int iFlush = Z_NO_FLUSH;

         while (iFlush != Z_FINISH)
         {

            auto iRead = pfileSource->read(bIn, BLOCK_SIZE);

            iFlush = iRead <= 0 ? Z_FINISH : Z_NO_FLUSH;

            stream.next_in = bIn;

            stream.avail_in = (uInt) (iRead > 0 ? iRead : 0);

            do
            {

               stream.next_out = bOut;

               stream.avail_out = BLOCK_SIZE;

               iResult = ::deflate(&stream, iFlush);

               if (iResult == Z_STREAM_ERROR)
               {

                  throw_zlib("deflate", iResult);

               }

               write_output(pfileDestination, bOut, stream.avail_out);

            } while (stream.avail_out == 0);

         }

      }
      catch (...)
      {

         ::deflateEnd(&stream);

         throw;

      }

      ::deflateEnd(&stream);

   }


   uncompress::~uncompress() = default;


   void uncompress::transfer(::file::file * pfileDestination, ::file::file * pfileSource, const ::function < void(long long) > & function)
   {

      z_stream stream{};

      auto iResult = ::inflateInit2(&stream, WINDOW_BITS + 32);

      if (iResult != Z_OK)
      {

         throw_zlib("inflateInit2", iResult);

      }

      unsigned char bIn[BLOCK_SIZE];

      unsigned char bOut[BLOCK_SIZE];

      long long iWritten = 0;

      bool bStreamEnded = false;

      bool bOutputFull = false;

      try
      {

         while (true)
         {

            // Output zlib still holds comes out before more input goes in.
            if (stream.avail_in == 0 && !bOutputFull)
            {

               auto iRead = pfileSource->read(bIn, BLOCK_SIZE);

               if (iRead <= 0)
               {

                  break;

               }

               stream.next_in = bIn;

               stream.avail_in = (uInt) iRead;

            }

            // A new gzip member may follow the end of the last one.
            if (bStreamEnded)
            {

               ::inflateReset(&stream);

               bStreamEnded = false;

            }

            stream.next_out = bOut;

            stream.avail_out = BLOCK_SIZE;

            iResult = ::inflate(&stream, Z_NO_FLUSH);

            if (iResult != Z_OK && iResult != Z_STREAM_END && iResult != Z_BUF_ERROR)
            {

               throw_zlib("inflate", iResult);

            }

            write_output(pfileDestination, bOut, stream.avail_out);

            iWritten += BLOCK_SIZE - stream.avail_out;

            if (function.is_set())
            {

               function(iWritten);

            }

            bOutputFull = stream.avail_out == 0 && iResult != Z_STREAM_END;

            bStreamEnded = iResult == Z_STREAM_END;

         }

      }
      catch (...)
      {

         ::inflateEnd(&stream);

         throw;

      }

      ::inflateEnd(&stream);

      if (!bStreamEnded)
      {

         throw ::exception(::error_failed, "compress_zlib: the compressed stream was cut short");

      }

   }


} // namespace compress_zlib
