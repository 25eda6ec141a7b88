#include "veru/file/file_context.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_status.h"
#include "veru/file/file_system.h"
#include "veru/file/folder.h"
#include "veru/file/listing.h"
#include "veru/file/open_flags.h"
#include "veru/file/path_system.h"
#include "veru/file/thread_archive.h"
#include "veru/payload/payload.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <cstring>
#include <vector>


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


   // One entry of a folder copy: where it is read, where it is made, and whether it is a folder.
   struct copy_entry
   {

      ::file::path m_pathSource;
      ::file::path m_pathTarget;
      bool m_bFolder = false;

   };


   // The folder's own entries (one level), each with the place it takes under the target. A
   // link to a folder is left out: one leading back up the tree would be copied again at every
   // level, until the path grows too long to open.
   void list_folder_level(::file_context * pfilecontext, ::directory_system * pdirectorysystem, const ::file::path & pathSource, const ::file::path & pathTarget, std::vector < copy_entry > & entrya)
   {

      ::file::listing listing;

      listing.m_pathFolder = pathSource;

      pdirectorysystem->enumerate(listing);

      for (auto & pathEntry : listing)
      {

         const bool bFolder = is_folder_kind(pdirectorysystem->kind(pathEntry));

         if (bFolder && ::is_link_entry(pathEntry))
         {

            pfilecontext->trace_information_format("file_context::copy leaves out the folder link \"%s\"", pathEntry.c_str());

            continue;

         }

         entrya.push_back({ pathEntry, pathTarget / pathEntry.name(), bFolder });

      }

   }


   bool is_member_separator(char ch)
   {

      return ch == '/' || ch == '\\';

   }


   // A member name that stays inside the folder it is copied into: relative, with no ".."
   // part, no drive, scheme or stream (':') and no zero byte.
   bool stays_inside(const ::string & strRelative)
   {

      if (strRelative.is_empty() || is_member_separator(strRelative[0]) || ::strchr(strRelative.c_str(), ':') || (long long) ::strlen(strRelative.c_str()) != strRelative.length())
      {

         return false;

      }

      const char * p = strRelative.c_str();

      while (*p)
      {

         const char * pEnd = p;

         while (*pEnd && !is_member_separator(*pEnd))
         {

            pEnd++;

         }

         if (pEnd - p == 2 && p[0] == '.' && p[1] == '.')
         {

            return false;

         }

         p = *pEnd ? pEnd + 1 : pEnd;

      }

      return true;

   }


   bool reads_the_file(::file::file * preader, const ::file::path & path, ::file_system * pfilesystem)
   {

      auto pathRead = preader->get_file_path();

      return !pathRead.is_empty() && pfilesystem->is_same_file(pathRead, path);

   }


   // The source's times, those it keeps, go to the copy.
   void apply_file_times(::file::file * pwriter, const ::file::file_status & filestatus)
   {

      const ::veru::time timeCreation(filestatus.m_iCreationTime, 0);

      const ::veru::time timeAccess(filestatus.m_iAccessTime, 0);

      const ::veru::time timeModification(filestatus.m_iModificationTime, 0);

      if (timeCreation.m_iSecond == 0 && timeAccess.m_iSecond == 0 && timeModification.m_iSecond == 0)
      {

         return;

      }

      try
      {

         pwriter->set_file_time(timeCreation.m_iSecond ? &timeCreation : nullptr, timeAccess.m_iSecond ? &timeAccess : nullptr, timeModification.m_iSecond ? &timeModification : nullptr);

      }
      catch (const ::interface_only &)
      {

         // A copy that keeps no times (a file in memory, a remote document) takes none.

      }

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


// The directory context's view when one is linked: while the thread's archive flag is set,
// it presents a ZIP archive as a folder.
unsigned int file_context::copy_source_kind(const ::payload & payloadSource)
{

   if (m_pdirectorycontext)
   {

      return m_pdirectorycontext->payload_type(payloadSource);

   }

   return directory_service()->kind(payloadSource.as_file_path());

}


void file_context::copy(const ::payload & payloadTarget, const ::payload & payloadSource, bool bFailIfExists, int eextract)
{

   auto pathSource = payloadSource.as_file_path();

   bool bFolder = !held_file(payloadSource) && !pathSource.is_empty() && is_folder_kind(copy_source_kind(payloadSource));

   if (!bFolder || (eextract != 1 && eextract != 2 && contains_zip(pathSource)))
   {

      copy_file_contents(payloadTarget, payloadSource, bFailIfExists);

      return;

   }

   // An archive file seen as a folder is copied from its members.
   if (contains_zip(pathSource) && ::thread_archive_flag() && !is_folder_kind(directory_service()->kind(pathSource)))
   {

      copy_archive_tree(payloadTarget.as_file_path(), pathSource, bFailIfExists, eextract);

      return;

   }

   copy_folder_tree(payloadTarget.as_file_path(), pathSource, bFailIfExists, eextract);

}


void file_context::copy_folder_tree(const ::file::path & pathTarget, const ::file::path & pathSource, bool bFailIfExists, int eextract)
{

   auto pdirectorysystem = directory_service();

   // The whole tree is listed before anything is made, level after level without recursion:
   // a target inside the source is not copied into itself again and again, and a deep tree
   // needs no deep stack.
   std::vector < copy_entry > entrya;

   list_folder_level(this, pdirectorysystem, pathSource, pathTarget, entrya);

   for (size_t i = 0; i < entrya.size(); i++)
   {

      if (entrya[i].m_bFolder)
      {

         auto entry = entrya[i];

         list_folder_level(this, pdirectorysystem, entry.m_pathSource, entry.m_pathTarget, entrya);

      }

   }

   pdirectorysystem->create(pathTarget);

   const bool bMakeFolders = (eextract != 0 && eextract != 1) || !contains_zip(pathSource);

   for (auto & entry : entrya)
   {

      if (entry.m_bFolder)
      {

         if (bMakeFolders)
         {

            pdirectorysystem->create(entry.m_pathTarget);

         }

         continue;

      }

      copy(::payload(entry.m_pathTarget), ::payload(entry.m_pathSource), bFailIfExists, eextract == 2 ? 2 : 0);

   }

}


void file_context::copy_archive_tree(const ::file::path & pathTarget, const ::file::path & pathArchive, bool bFailIfExists, int eextract)
{

   auto pfolder = open_zip_reader(pathArchive);

   ::string_array straName;

   pfolder->stored_member_names(straName);

   std::vector < copy_entry > entrya;

   // Every name is checked before anything is made: none may lead out of the target.
   for (auto & strName : straName)
   {

      ::string strRelative(strName);

      const bool bFolder = !strRelative.is_empty() && is_member_separator(strRelative.m_begin[strRelative.length() - 1]);

      while (!strRelative.is_empty() && is_member_separator(strRelative.m_begin[strRelative.length() - 1]))
      {

         strRelative = ::string(strRelative.m_begin, strRelative.length() - 1);

      }

      if (bFolder && strRelative.is_empty())
      {

         continue;

      }

      if (!stays_inside(strRelative))
      {

         ::string strMessage;

         strMessage.format("The archive \"%s\" holds a member that would leave the folder it is copied into: \"%s\"", pathArchive.c_str(), strName.c_str());

         throw ::exception(::error_bad_argument, strMessage);

      }

      entrya.push_back({ ::file::path(strName), pathTarget / strRelative, bFolder });

   }

   auto pdirectorysystem = directory_service();

   pdirectorysystem->create(pathTarget);

   for (auto & entry : entrya)
   {

      if (entry.m_bFolder)
      {

         // Only the full extraction makes the archive's own folders; the others come with
         // their files.
         if (eextract == 2)
         {

            pdirectorysystem->create(entry.m_pathTarget);

         }

         continue;

      }

      auto pfile = pfolder->get_file(entry.m_pathSource);

      if (!pfile)
      {

         ::string strMessage;

         strMessage.format("The member \"%s\" of the archive \"%s\" cannot be read", entry.m_pathSource.c_str(), pathArchive.c_str());

         throw ::exception(::error_failed, strMessage);

      }

      copy(::payload(entry.m_pathTarget), ::payload((::particle *) pfile.m_p), bFailIfExists, eextract == 2 ? 2 : 0);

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

   // Opening the target would empty the source itself: a file copied onto itself stays.
   if (!pfileTarget && reads_the_file(preader, pathWrite, file_system_service()))
   {

      return;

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

   apply_file_times(pwriter, preader->get_status());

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

   auto pathSourceFolder = pathSource.folder();

   // Another spelling of the source's own folder ("x/.", "x/sub/..") is that folder too: the
   // copy there would be the source itself.
   if (::string_order_ci(pathFolder.c_str(), pathSourceFolder.c_str(), pathFolder.length() + pathSourceFolder.length() + 1) == 0
      || file_system_service()->is_same_file(pathFolder, pathSourceFolder))
   {

      return copy_with_numbered_name(pathSource);

   }

   auto pathTarget = pathFolder / pathSource.name();

   copy(::payload(pathTarget), ::payload(pathSource), false, 2);

   return pathTarget;

}
