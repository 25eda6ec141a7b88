#pragma once


#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/function/function.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/string_array/string_array_fwd.h"
#include "veru/task/time.h"


class directory_system;
class path_system;
class stdio_file;
class payload;
class property_set;
namespace file { class file; }


// The file-system service: whole-file reading and writing of local files named by path,
// lines, searches and erasing. Paths other than the "plain" ones are taken in their absolute
// form (the path service's path_in_folder against the start-up folder).
class file_system :
   virtual public ::particle
{
public:


   // Held: a caller may put another directory service in the system's place.
   ::pointer < ::directory_system > m_pdirectorysystem;
   // Held: a reader on another thread keeps it while the system lets its services go.
   ::pointer < ::path_system > m_ppathsystem;
   // The running program's file, stored at initialisation.
   ::file::path m_pathModule;
   // The system's start, handed over as the system processes its command line.
   ::veru::time m_timeSystemStart;


   file_system();
   ~file_system() override;


   void initialize(::particle * pparticleOwner) override;

   // The platform's (interface_only here).
   virtual void ensure_exists(const ::file::path & path);
   virtual void touch(const ::file::path & path);
   virtual void clear_read_only(const ::file::path & path);
   virtual void set_normal_attributes(const ::file::path & path);
   // The operating system's answer, asked once and kept.
   virtual ::file::path module_path();
   virtual void set_system_start_time(const ::veru::time & time);


   // The path against the start-up folder unless it is already complete.
   ::file::path absolute_path(const ::file::path & path);

   // True for a "data:" URL (without touching the disk) and for an existing file; a folder
   // is no existing file. An empty path raises.
   virtual bool exists(const ::file::path & path);
   virtual bool text_exists(const ::scoped_string & scopedstr);
   virtual bool local_file_exists(const ::scoped_string & scopedstr);

   // Creates the folder, then appends the bytes, retrying the open every 500 ms until the
   // time-out has passed. A write or close that fails raises file::exception.
   virtual void append_wait(const ::file::path & path, const ::block & block, const ::veru::time & timeTimeout);
   virtual void append(const ::file::path & path, const ::block & block);
   // Creates the folder, then adds the bytes to the end of the file in one write that other
   // processes' appends cannot overwrite (a log line). A failure raises file::exception.
   virtual void append_whole(const ::file::path & path, const ::block & block);

   // Up to iSize bytes in text mode; the count read.
   virtual long long read_block(const ::file::path & path, void * p, long long iSize);
   // The file's bytes, at most iLimit of them when iLimit >= 0; with bMissingAllowed a missing
   // file gives an empty block.
   virtual ::memory as_memory(const ::file::path & path, long long iLimit = -1, bool bMissingAllowed = false);
   // Text mode: the line-end translation can leave fewer bytes than the file holds.
   virtual void read_memory(::memory & memory, const ::file::path & path, long long iLimit = -1, bool bQuiet = false);
   virtual ::memory safe_as_memory(const ::file::path & path, long long iSizeUnused = -1, bool bQuiet = true);
   // The path text unchanged; empty when it cannot be read.
   virtual ::memory plain_as_memory(const ::file::path & path);

   // The offset of the first occurrence (NUL bytes included), -1 none, -2 no file,
   // -3 a text of 4096 bytes or more.
   virtual long long find_text(const ::file::path & path, const ::block & blockText);

   // Line iIndex from 0 without its line end; CR, LF and CR LF each end one line.
   virtual ::string line(const ::file::path & path, long long iIndex);
   virtual ::string first_line(const ::file::path & path);

   // The bytes as text without a leading UTF-8 byte-order mark.
   virtual ::string as_string(const ::file::path & path, long long iLimit = -1);
   virtual ::string safe_as_string(const ::file::path & path);
   virtual ::string plain_as_string(const ::file::path & path);

   // The lines the file's line reading gives; empty when the file cannot be opened.
   virtual ::string_array lines(const ::file::path & path);
   // Replaces line iIndex (its line end stays), padding with "\n" when the file has fewer
   // lines. The new contents replace the old in one step, as put_contents does.
   virtual void set_line(const ::file::path & path, long long iIndex, const ::scoped_string & scopedstrLine);
   // Exactly the block's size or a raised exception.
   virtual void read_exact(const ::file::path & path, const ::block & block);
   // True (and nothing copied) when the target already holds the source's bytes.
   virtual bool copy_if_different(const ::file::path & pathTarget, const ::file::path & pathSource);
   virtual bool text_differs(const ::file::path & pathA, const ::file::path & pathB, ::string * pstrA = nullptr, ::string * pstrB = nullptr);

   // A file::file of the factory (the platform file when no factory has one), opened.
   virtual ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen);

   virtual long long contents_size(const ::file::path & path);
   virtual bool same_contents(const ::file::path & pathA, const ::file::path & pathB);
   // The range clipped to the file.
   virtual ::memory read_range(const ::file::path & path, long long iOffset, long long iLength);
   virtual ::memory read_head(const ::file::path & path, long long iLength);
   virtual ::memory read_tail(const ::file::path & path, long long iLength);

   // Replaces the whole contents: the bytes go to a temporary file beside the target, which
   // is flushed and then renamed over it, so a failed write leaves the old contents.
   virtual void put_contents(const ::file::path & path, const ::block & block);
   // As put_contents, for secrets: the new file is open only to the current user (and, on
   // Windows, the system), whatever access the old one had.
   virtual void put_private_contents(const ::file::path & path, const ::block & block);
   virtual void put_block(const ::file::path & path, const ::block & block);

   virtual bool add_line_if_missing(const ::file::path & path, const ::scoped_string & scopedstrLine);
   virtual long long erase_occurrences(const ::file::path & path, const ::scoped_string & scopedstrText);

   // The time as "%Y-%m-%d %H:%M:%S UTC", without a line end, as the whole file.
   virtual void write_time(const ::file::path & path, long long iSeconds);
   virtual void write_now(const ::file::path & path);
   // 0 for an empty (or missing) file.
   virtual long long read_time(const ::file::path & path);
   virtual long long safe_read_time(const ::file::path & path);

   // The first free folder/prefix-%08x.extension, created exclusively (so no other caller can
   // take the same name) and given the contents. Raises after UNIQUE_NAME_LIMIT names.
   virtual ::file::path unique_file_path(const ::file::path & pathFolder, const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstrExtension, const ::block & blockContents);
   // temp/name/i/name.extension for the first free i below 1000; the empty file is created
   // exclusively, with owner-only access where the system has modes.
   virtual ::file::path temporary_path(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrExtension);
   // The directory service's temporary folder; the Windows service asks the system.
   virtual ::file::path temporary_folder();

   // Copies a file (into a folder target: under the source's name); copying a file onto
   // itself does nothing. A folder is copied as a tree, empty folders included; links met in
   // it are left out (never followed out of the tree). A folder onto a file raises.
   virtual void copy(const ::file::path & pathTarget, const ::file::path & pathSource, bool bOverwrite);
   // Without overwrite an existing target is left alone.
   virtual void copy_file(const ::file::path & pathTarget, const ::file::path & pathSource, bool bOverwrite);
   virtual void copy_by_streams(const ::file::path & pathTarget, const ::file::path & pathSource, long long iBufferSize);
   // Through two maps made by the factory (no factory item raises); a map that does not open
   // gives false, and so does a fault while the bytes are copied. The target is made or cut
   // to the source's size.
   virtual bool copy_by_memory_map(const ::file::path & pathTarget, const ::file::path & pathSource);
   // A rename within one file system, else a copy and an erase; the same file stays as it is.
   virtual void move(const ::file::path & pathTarget, const ::file::path & pathSource);
   // Whether both paths name one existing file (links and different spellings included).
   virtual bool is_same_file(const ::file::path & pathA, const ::file::path & pathB);

   virtual long long get_size(const ::file::path & path);
   virtual ::veru::time modification_time(const ::file::path & path);
   virtual void set_modification_time(const ::file::path & path, const ::veru::time & time);

   // The container path of the name (default container for an empty container) through the
   // path service; read like any other file (missing: empty).
   virtual void cloud_put_text(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrText, const char * pszContainer = nullptr);
   virtual ::memory cloud_as_memory(const ::scoped_string & scopedstrName, const char * pszContainer);
   virtual void documents_put_contents(const ::scoped_string & scopedstrName, const ::block & block);
   virtual ::memory documents_as_memory(const ::scoped_string & scopedstrName);

   // Writes the source's text over the target when the texts differ, then calls back; true
   // when they differed.
   virtual bool update_text(const ::file::path & pathTarget, const ::file::path & pathSource, const ::function < void() > & functionWritten = {});
   // The newer of the two over the older; a missing one receives the other.
   virtual void synchronize(const ::file::path & pathA, const ::file::path & pathB);
   // Every property name in the text replaced by its value's text, in the set's order.
   virtual void replace_properties(const ::file::path & path, const ::property_set & set);

   virtual void erase(const ::file::path & path);
   virtual void erase_if_exists(const ::file::path & path);
   virtual bool try_erase(const ::file::path & path);
   virtual void erase_file(const ::file::path & path);


   static constexpr unsigned int UNIQUE_NAME_LIMIT = 0x10000;


   // A new standard-I/O file initialized with the context.
   static ::pointer < ::stdio_file > create_stdio_file(::particle * pparticleContext);


   // create_stdio_file, then an open of the absolute path with the mode and deny-write sharing;
   // the file comes back whether or not it opened.
   ::pointer < ::stdio_file > open_stdio_file(const ::file::path & path, const ::scoped_string & scopedstrMode);


protected:


   static long long time_of_text(const ::string & str);

   ::file::path m_pathModuleCached;

   void copy_folder_tree(const ::file::path & pathTarget, const ::file::path & pathSource, bool bOverwrite);

   // The folder and its missing parents through the directory service (a default one when
   // none is linked); nothing for an empty path.
   void create_folder(const ::file::path & pathFolder);
   void put_contents_replacing(const ::file::path & path, const ::block & block, bool bPrivate);

   // Reads until iSize bytes are in or a read delivers nothing; the count read.
   static long long read_fully(::stdio_file * pfile, void * p, long long iSize);


};
