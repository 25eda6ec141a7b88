#include "veru/platform/system.h"

#include "veru/compress/compress.h"
#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/file/file_system.h"
#include "veru/file/open_flags.h"
#include "veru/memory/block.h"
#include "veru/payload/payload.h"


namespace platform
{


   namespace
   {


      constexpr unsigned int OPEN_DESTINATION = ::file::e_open_write | ::file::e_open_binary | ::file::e_open_defer_create_directory;
      constexpr unsigned int OPEN_SOURCE = ::file::e_open_read | ::file::e_open_binary;


      // The engine's transfer into a temporary file beside the destination, renamed over it
      // once the transfer and the close succeeded; a failure leaves the destination as it was.
      template < typename ENGINE >
      void transfer_file(::file_system * pfilesystem, ENGINE * pengine, const ::file::path & pathDestination, const ::file::path & pathSource, const ::function < void(long long) > & function)
      {

         if (!pfilesystem)
         {

            throw ::exception(::error_wrong_state, "system: no file service for the transfer");

         }

         if (pathDestination == pathSource || (pfilesystem->exists(pathDestination) && pfilesystem->is_same_file(pathDestination, pathSource)))
         {

            throw ::exception(::error_bad_argument, "system: the destination of a transfer is its source");

         }

         auto pfileSource = pfilesystem->open_file(pathSource, OPEN_SOURCE);

         auto pathTemporary = pfilesystem->unique_file_path(pathDestination.folder(), pathDestination.name() + ".", "partial", ::block());

         try
         {

            auto pfileDestination = pfilesystem->open_file(pathTemporary, OPEN_DESTINATION);

            pengine->transfer(pfileDestination, pfileSource, function);

            pfileDestination->close();

         }
         catch (...)
         {

            pfilesystem->try_erase(pathTemporary);

            throw;

         }

         pfilesystem->move(pathDestination, pathTemporary);

      }


   } // namespace


   void system::compress_file(const ::file::path & pathDestination, const ::file::path & pathSource, const ::scoped_string & scopedstrImplementation)
   {

      auto pcompress = new_compress(scopedstrImplementation);

      transfer_file(file_system(), pcompress.m_p, pathDestination, pathSource, {});

   }


   void system::uncompress_file(const ::file::path & pathDestination, const ::file::path & pathSource, const ::scoped_string & scopedstrImplementation, const ::function < void(long long) > & function)
   {

      auto puncompress = new_uncompress(scopedstrImplementation);

      transfer_file(file_system(), puncompress.m_p, pathDestination, pathSource, function);

   }


   void system::zlib_compress_file(const ::file::path & pathDestination, const ::file::path & pathSource)
   {

      auto pcompress = new_zlib_compress();

      if (!pcompress)
      {

         return;

      }

      transfer_file(file_system(), pcompress.m_p, pathDestination, pathSource, {});

   }


   void system::zlib_uncompress_file(const ::file::path & pathDestination, const ::file::path & pathSource, const ::function < void(long long) > & function)
   {

      auto puncompress = new_zlib_uncompress();

      if (!puncompress)
      {

         return;

      }

      transfer_file(file_system(), puncompress.m_p, pathDestination, pathSource, function);

   }


   bool system::is_zip_path(const ::scoped_string & scopedstrPath)
   {

      if (scopedstrPath.size() < 4)
      {

         return false;

      }

      ::string strEnd(scopedstrPath.begin() + scopedstrPath.size() - 4, 4);

      strEnd.make_lower();

      return strEnd == ".zip";

   }


} // namespace platform
