#pragma once


#include "apex/filesystem/fs/data.h"
#include "veru/collection/pair_map.h"
#include "veru/collection/pointer_array.h"


struct critical_section;


namespace fs
{


   // The union of mounted sources: each question goes to the member that reported the root the
   // path lies under, as of the latest list_roots. A path no member serves gets a fixed answer.
   class set :
      virtual public ::fs::data
   {
   public:


      // In mounting order.
      ::pointer_array < ::fs::data > m_spafsdata;
      // Root text to the member that reported it; the latest recorded root is asked first.
      ::pair_map < ::string, ::pointer < ::fs::data > > m_mapRoot;
      ::string_array m_straRootOrder;
      ::critical_section * m_pcriticalsectionRoot = nullptr;


      set();
      ~set() override;


      bool has_sub_folder(const ::file::path & path) override;
      int is_folder(const ::file::path & path) override;
      unsigned int path_type(const ::file::path & path) override;
      // Every member's roots appended in mounting order; the root map is rebuilt.
      ::file::listing & list_roots(::file::listing & listing) override;
      bool shows_sub_folders(const ::file::path & path) override;
      // The same member's move, else a copy through the file context (true unless it throws).
      bool move_file(const ::file::path & pathTarget, const ::file::path & pathSource) override;
      bool quick_has_sub_folder(const ::file::path & path) override;
      ::pointer < ::fs::data > provider_for(const ::payload & payloadPath) override;
      ::pointer < ::fs::data > leaf_provider_for(const ::file::path & path) override;
      bool is_link(const ::file::path & path) override;
      bool is_local(const ::file::path & path) override;
      // An empty folder lists the roots.
      bool enumerate(::file::listing & listing) override;
      ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception) override;

      // Members first, then the sources the root map holds.
      long long finalize() override;


   protected:


      ::pointer < ::fs::data > member_for(const ::file::path & path);


   };


} // namespace fs
