#include "veru/file/file_context.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/listing.h"
#include "veru/file/open_flags.h"
#include "veru/file/path_system.h"
#include "veru/payload/payload.h"
#include "veru/string/string.h"

#include <cstring>


namespace
{


   constexpr int NUMBERED_COPY_LIMIT = 100;


   ::file::file * held_file(const ::payload & payload)
   {

      return dynamic_cast < ::file::file * >(payload.as_particle());

   }


   bool contains_zip(const ::file::path & path)
   {

      return ::strstr(path.c_str(), ".zip") != nullptr;

   }


   bool is_folder_kind(unsigned int ekind)
   {

      return (ekind & ::file::e_type_directory) == ::file::e_type_directory;

   }


   bool exists_kind(unsigned int ekind)
   {

      return (ekind & 1) != 0 && ekind != ::file::e_type_doesnt_exist;

   }


} // namespace


::file_system * file_context::file_system_service()
{

   if (m_pfilesystem)
   {

      return m_pfilesystem;

   }

   if (!m_pfilesystemDefault)
   {

      m_pfilesystemDefault = ::pointer < ::file_system >::adopt(new ::file_system());

      m_pfilesystemDefault->m_pdirectorysystem = directory_service();

   }

   return m_pfilesystemDefault;

}


void file_context::copy(const ::payload & payloadTarget, const ::payload & payloadSource, bool bFailIfExists, int eextract)
{

   auto pathSource = payloadSource.as_file_path();

   bool bFolder = !held_file(payloadSource) && is_folder_kind(directory_service()->kind(pathSource)) && !pathSource.is_empty();

   if (bFolder && (eextract == 1 || eextract == 2 || !contains_zip(pathSource)))
   {

      copy_folder_tree(payloadTarget.as_file_path(), pathSource, bFailIfExists, eextract);

      return;

   }

   copy_file_contents(payloadTarget, payloadSource, bFailIfExists);

}


void file_context::copy_folder_tree(const ::file::path & pathTarget, const ::file::path & pathSource, bool bFailIfExists, int eextract)
{

   auto pdirectorysystem = directory_service();

   pdirectorysystem->create(pathTarget);

   ::file::listing listing;

   listing.m_pathFolder = pathSource;

   pdirectorysystem->enumerate(listing);

   for (auto & pathEntry : listing)
   {

      auto pathTargetEntry = pathTarget / pathEntry.name();

      if (is_folder_kind(pdirectorysystem->kind(pathEntry)))
      {

         if ((eextract == 0 || eextract == 1) && contains_zip(pathSource))
         {

            continue;

         }

         copy_folder_tree(pathTargetEntry, pathEntry, bFailIfExists, eextract);

         continue;

      }

      copy(::payload(pathTargetEntry), ::payload(pathEntry), bFailIfExists, eextract == 2 ? 2 : 0);

   }

}


void file_context::copy_file_contents(const ::payload & payloadTarget, const ::payload & payloadSource, bool bFailIfExists)
{

   auto pdirectorysystem = directory_service();

   auto pfileTarget = held_file(payloadTarget);

   auto pfileSource = held_file(payloadSource);

   auto pathTarget = payloadTarget.as_file_path();

   auto pathSource = payloadSource.as_file_path();

   if (!pfileTarget && !is_folder_kind(pdirectorysystem->kind(pathTarget.folder())))
   {

      pdirectorysystem->create(pathTarget.folder());

   }

   auto pathWrite = pathTarget;

   if (!pfileTarget && is_folder_kind(pdirectorysystem->kind(pathTarget)) && !pathSource.name().is_empty())
   {

      pathWrite = pathTarget / pathSource.name();

   }

   // Checked before anything else: the file-system service would leave an existing target
   // alone without saying so.
   if (bFailIfExists && !pfileTarget && ::is_existing_file(pathWrite))
   {

      ::string strMessage;

      strMessage.format("Failed to copy file \"%s\" to \"%s\" bFailIfExists=1 error=target exists", pathSource.c_str(), pathWrite.c_str());

      throw ::exception(::error_already_exists, strMessage);

   }

   // A web address or a "data:" text is read through the context: Windows refuses such names.
   if (!pfileSource && !pfileTarget && pathSource.m_etype == ::file::e_path_file && ::is_existing_file(pathSource))
   {

      file_system_service()->copy(pathWrite, pathSource, !bFailIfExists);

      return;

   }

   ::pointer < ::file::file > preader = pfileSource;

   if (!preader)
   {

      preader = get_reader(payloadSource, ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary);

   }

   ::string strMessage;

   // Asked as a stream: a fetched or decoded source is a memory file, open without a handle.
   if (!preader || !preader->is_open())
   {

      strMessage.format("Failed to copy file \"%s\" to \"%s\" bFailIfExists=%d error=could not open input file", pathSource.c_str(), pathWrite.c_str(), bFailIfExists ? 1 : 0);

      throw ::exception(::error_failed, strMessage);

   }

   ::pointer < ::file::file > pwriter = pfileTarget;

   if (!pwriter)
   {

      pwriter = open_file(::payload(pathWrite), ::file::e_open_write | ::file::e_open_share_deny_write | ::file::e_open_create | ::file::e_open_binary | ::file::e_open_defer_create_directory);

   }

   if (!pwriter || !pwriter->is_open())
   {

      strMessage.format("Failed to copy file \"%s\" to \"%s\" bFailIfExists=%d error=could not open output file", pathSource.c_str(), pathWrite.c_str(), bFailIfExists ? 1 : 0);

      throw ::exception(::error_failed, strMessage);

   }

   pwriter->transfer_from(preader);

   bool bReaderClosed = true;

   bool bWriterClosed = true;

   try { preader->close(); } catch (const ::exception &) { bReaderClosed = false; }

   try { pwriter->close(); } catch (const ::exception &) { bWriterClosed = false; }

   if (!bReaderClosed && !bWriterClosed)
   {

      strMessage.format("During copy, failed to close both input file \"%s\" and output file \"%s\" bFailIfExists=%d", pathSource.c_str(), pathWrite.c_str(), bFailIfExists ? 1 : 0);

   }
   else if (!bReaderClosed)
   {

      strMessage.format("During copy, failed to close input file \"%s\" bFailIfExists=%d", pathSource.c_str(), bFailIfExists ? 1 : 0);

   }
   else if (!bWriterClosed)
   {

      strMessage.format("During copy, failed to close output file \"%s\" bFailIfExists=%d", pathWrite.c_str(), bFailIfExists ? 1 : 0);

   }
   else
   {

      return;

   }

   throw ::exception(::error_failed, strMessage);

}


::file::path file_context::copy_with_numbered_name(const ::file::path & pathSource)
{

   bool bFolder = is_folder_kind(directory_service()->kind(pathSource));

   ::string strSuffix;

   if (!bFolder)
   {

      auto strName = pathSource.name();

      auto pszDot = ::strrchr(strName.c_str(), '.');

      if (pszDot && pszDot[1])
      {

         strSuffix = "-";

         strSuffix += ::string(pszDot + 1);

      }

   }

   for (int i = 1; i <= NUMBERED_COPY_LIMIT; i++)
   {

      ::string strCandidate;

      strCandidate.format("%s-copy-%d%s", pathSource.c_str(), i, strSuffix.c_str());

      ::file::path pathCandidate(strCandidate);

      // Anything already there (a folder too) takes the number: a folder copy must never
      // merge into an earlier one.
      if (exists_kind(directory_service()->kind(pathCandidate)))
      {

         continue;

      }

      copy(::payload(pathCandidate), ::payload(pathSource), false, 2);

      return pathCandidate;

   }

   return {};

}


::file::path file_context::copy_to_folder(const ::file::path & pathFolder, const ::file::path & pathSource)
{

   if (::string_order_ci(pathFolder.c_str(), pathSource.folder().c_str(), pathFolder.length() + pathSource.folder().length() + 1) == 0)
   {

      return copy_with_numbered_name(pathSource);

   }

   auto pathTarget = pathFolder / pathSource.name();

   copy(::payload(pathTarget), ::payload(pathSource), false, 2);

   return pathTarget;

}
