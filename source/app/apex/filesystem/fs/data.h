#pragma once


#include "veru/data/data.h"
#include "veru/file/file_context_interface.h"
#include "veru/file/listing_enumerator.h"
#include "veru/file/path.h"
#include "veru/payload/payload.h"


namespace file { class listing; }


namespace fs
{


   // A source of folders and files for the paths it serves. Every answer here is the default
   // of a source that knows nothing: false, -1, 0, no roots, itself as the provider.
   class data :
      virtual public ::data::data,
      virtual public ::file::enumerator,
      virtual public ::file_context_interface
   {
   public:


      data();
      ~data() override;


      virtual bool has_sub_folder(const ::file::path & path);
      // Positive for a folder, 0 for none, -1 when unknown.
      virtual int is_folder(const ::file::path & path);
      // The path flag bits 0x2 (folder) and 0x4 (file); 0 when unknown.
      virtual unsigned int path_type(const ::file::path & path);
      // Appends the source's roots and returns the listing.
      virtual ::file::listing & list_roots(::file::listing & listing);
      virtual bool shows_sub_folders(const ::file::path & path);
      // The name among the folder's files, listed by this source.
      virtual bool is_file(const ::file::path & path);
      // The listed size, or the null payload when the folder does not list the name.
      virtual ::payload file_size(const ::file::path & path);
      virtual bool move_file(const ::file::path & pathTarget, const ::file::path & pathSource);
      virtual bool quick_has_sub_folder(const ::file::path & path);
      virtual ::pointer < ::fs::data > provider_for(const ::payload & payloadPath);
      virtual ::pointer < ::fs::data > leaf_provider_for(const ::file::path & path);
      // The ".lnk" suffix, in any case.
      virtual bool is_link(const ::file::path & path);
      virtual bool is_local(const ::file::path & path);

      // Nothing listed, and that is no failure.
      bool enumerate(::file::listing & listing) override;
      ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception) override;


   protected:


      // The listing entry of the path's name in its folder, -1 when the folder does not list it.
      ::collection::index find_in_folder(const ::file::path & path, ::file::listing & listing);


   };


} // namespace fs
