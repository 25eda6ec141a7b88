#include "apex/filesystem/fs/native.h"

#include "apex/node/node.h"

#include "veru/factory/construct.h"
#include "veru/file/directory_context.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/listing.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace fs
{


   native::native(int iArgument) :
      m_iArgument(iArgument)
   {

   }


   native::~native() = default;


   bool native::has_sub_folder(const ::file::path & path)
   {

      return m_pcontext->get_directory_context()->has_subfolder(path);

   }


   int native::is_folder(const ::file::path & path)
   {

      return (m_pcontext->get_directory_context()->path_type(path) & ::file::e_flag_folder) ? 1 : 0;

   }


   bool native::is_file(const ::file::path & path)
   {

      return m_pcontext->get_file_context()->is_file(path);

   }


   ::file::listing & native::list_roots(::file::listing & listing)
   {

      auto pnode = dynamic_cast < ::apex::node * >(::platform::system_node());

      if (!pnode)
      {

         return listing;

      }

      // The node puts its roots before what a listing holds; a source's roots follow the others.
      ::file::listing listingNode;

      pnode->list_root_folders(listingNode);

      for (::collection::index i = 0; i < listingNode.get_count(); i++)
      {

         listing.add(listingNode.element_at(i));

         // The fs sources keep the entries' titles in the extra texts.
         listing.m_straExtraA.add(i < listingNode.m_straTitle.get_count() ? listingNode.m_straTitle.element_at(i) : ::string());

      }

      return listing;

   }


   bool native::move_file(const ::file::path & pathTarget, const ::file::path & pathSource)
   {

      m_pcontext->get_file_context()->move(pathTarget, pathSource);

      return true;

   }


   bool native::quick_has_sub_folder(const ::file::path & path)
   {

      return has_sub_folder(path);

   }


   bool native::is_link(const ::file::path & path)
   {

      if (::fs::data::is_link(path))
      {

         return true;

      }

      auto pnode = ::platform::system_node();

      return pnode && pnode->is_shortcut(path);

   }


   bool native::enumerate(::file::listing & listing)
   {

      return m_pcontext->get_directory_context()->enumerate(listing);

   }


   // A plain file of the platform's, made through the factory: a missing item is traced
   // "No factory for type : '…'" and thrown, so the answer is never an empty pointer.
   ::pointer < ::file::file > native::open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > *)
   {

      ::pointer < ::file::file > pfile;

      ::factory::__øconstruct(this, factory_map(), pfile);

      pfile->open(payloadFile.as_file_path(), eopen);

      return pfile;

   }


} // namespace fs
