#pragma once


#include "apex/filesystem/fs/data.h"


namespace fs
{


   // The local machine's folders and files, through the owning context's directory and file
   // services. Made with the argument 1, which no answer depends on.
   class native :
      virtual public ::fs::data
   {
   public:


      int m_iArgument = 0;


      explicit native(int iArgument = 0);
      ~native() override;


      bool has_sub_folder(const ::file::path & path) override;
      int is_folder(const ::file::path & path) override;
      bool is_file(const ::file::path & path) override;
      // The platform node's well-known, cloud and drive roots, their titles beside them.
      ::file::listing & list_roots(::file::listing & listing) override;
      // The file context's move; its failures reach the caller.
      bool move_file(const ::file::path & pathTarget, const ::file::path & pathSource) override;
      bool quick_has_sub_folder(const ::file::path & path) override;
      // The suffix, else the node's shortcut test.
      bool is_link(const ::file::path & path) override;
      bool enumerate(::file::listing & listing) override;
      ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception) override;


   };


} // namespace fs
