#include "veru/data/tree_base.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/object/synchronous_lock.h"
#include "veru/user/interaction/item.h"


namespace data
{


   namespace
   {


      // Hands one topic on to each sub-tree.
      class sub_tree_topic :
         public ::function_base_4 < ::particle * >
      {
      public:


         ::topic * m_ptopic;
         ::handler_context * m_phandlercontext;


         sub_tree_topic(::topic * ptopic, ::handler_context * phandlercontext) :
            m_ptopic(ptopic),
            m_phandlercontext(phandlercontext)
         {

         }


         void operator()(::particle * pparticleSubTree) override
         {

            if (pparticleSubTree)
            {

               pparticleSubTree->handle_topic(m_ptopic, m_phandlercontext);

            }

         }


      };


   } // namespace


   tree_base::tree_base()
   {

      m_eflagTreeItem = ::data::e_flag_expandable | ::data::e_flag_expanded;

   }


   tree_base::~tree_base() = default;


   void tree_base::insert_sub_tree(::data::tree_base *)
   {

      throw ::interface_only();

   }


   void tree_base::erase_all_tree_items()
   {

      erase_tree_item_descendants();

   }


   void tree_base::tree_changed()
   {

      on_tree_changed();

   }


   void tree_base::for_each_sub_tree(const ::data::sub_tree_procedure & procedure)
   {

      auto c = get_sub_tree_count();

      for (::collection::index i = 0; i < c; i++)
      {

         procedure(get_sub_tree(i));

      }

   }


   ::data::tree_item_base * tree_base::find_tree_item(::item * pitem, long long * piCount)
   {

      if (!pitem)
      {

         return nullptr;

      }

      long long n = piCount ? *piCount : 0;

      for (::data::tree_item_base * ptreeitem = this; ptreeitem; ptreeitem = ptreeitem->get_next_in_tree(nullptr))
      {

         if (ptreeitem->get_item_of_holder() == pitem)
         {

            n--;

            if (n < 0)
            {

               return ptreeitem;

            }

         }

      }

      if (piCount)
      {

         *piCount = n;

      }

      return nullptr;

   }


   bool tree_base::contains_item(::item * pitem)
   {

      return find_tree_item(pitem, nullptr) != nullptr;

   }


   void tree_base::on_tree_changed()
   {

      update_tree_item_levels();

   }


   long long tree_base::expand_tree_item(::data::tree_item_base * pitem)
   {

      if (pitem->is_expanded())
      {

         return 1;

      }

      pitem->on_tree_item_expand();

      auto c = pitem->get_children_count();

      if (c > 0)
      {

         pitem->m_eflagTreeItem |= ::data::e_flag_expandable | ::data::e_flag_expanded;

      }

      return c;

   }


   long long tree_base::collapse_tree_item(::data::tree_item_base * pitem)
   {

      if (!pitem->is_expanded())
      {

         return 0;

      }

      auto c = pitem->get_children_count();

      if (c > 0)
      {

         pitem->m_eflagTreeItem |= ::data::e_flag_expandable;

      }

      pitem->m_eflagTreeItem &= ~(unsigned int) ::data::e_flag_expanded;

      return c;

   }


   void tree_base::on_tree_hook_a()
   {

   }


   void tree_base::on_tree_hook_b()
   {

   }


   ::data::tree_item_base * tree_base::get_visible_tree_item(long long n, long long * piLevel, long long * piCount)
   {

      ::data::tree_item_base * pitem = this;

      for (long long i = 0; i <= n && pitem; i++)
      {

         pitem = pitem->get_next_item(::data::e_traversal_visible, piLevel);

      }

      if (!pitem && piCount)
      {

         *piCount = 0;

      }

      return pitem;

   }


   long long tree_base::get_visible_tree_index(::data::tree_item_base * pitem, long long * piLevel, long long * piAccumulator)
   {

      long long iWalked = 0;

      auto iIndex = visible_steps_to(pitem, piLevel, &iWalked);

      if (piAccumulator)
      {

         *piAccumulator += iIndex >= 0 ? iIndex : iWalked;

      }

      return iIndex;

   }


   void tree_base::update_tree_item_levels()
   {

      long long iLevel = -1;

      for (::data::tree_item_base * pitem = this; pitem; )
      {

         pitem->m_iLevel = iLevel;

         pitem = pitem->get_next_in_tree(&iLevel);

      }

   }


   ::data::tree_item_base * tree_base::get_base_tree_item()
   {

      return this;

   }


   ::data::tree_item_base * tree_base::get_root_tree_item()
   {

      return this;

   }


   bool tree_base::insert_tree_item(::data::tree_item_base * pitemNew, ::data::enum_relative erelative, ::data::tree_item_base * pitemRelative, bool bNoUpdate)
   {

      if (auto ptree = dynamic_cast < ::data::tree_base * >(pitemNew))
      {

         insert_sub_tree(ptree);

      }

      if (!pitemRelative)
      {

         pitemRelative = this;

      }

      ::synchronous_lock synchronouslock(m_pmutex.m_pparticle);

      synchronouslock.lock();

      if (!pitemNew || !holds_by_parents(pitemRelative) || erelative == ::data::e_relative_parent)
      {

         return false;

      }

      bool bInserted = _insert_tree_item(pitemNew, erelative, pitemRelative);

      pitemNew->set_tree(this);

      if (!bNoUpdate)
      {

         on_tree_changed();

      }

      return bInserted;

   }


   bool tree_base::_insert_tree_item(::data::tree_item_base * pitemNew, ::data::enum_relative erelative, ::data::tree_item_base * pitemRelative)
   {

      if (erelative == ::data::e_relative_last_sibling && pitemRelative == this)
      {

         return _insert(::data::e_relative_first_child, pitemNew);

      }

      if (erelative == ::data::e_relative_first_sibling || erelative > ::data::e_relative_auto)
      {

         throw ::exception();

      }

      if (erelative == ::data::e_relative_replace)
      {

         pitemNew->m_uUserData = pitemRelative->m_uUserData;

         pitemNew->m_uUserData2 = pitemRelative->m_uUserData2;

         pitemNew->m_eflagTreeItem = pitemRelative->m_eflagTreeItem;

         pitemNew->set_item_of_holder(pitemRelative->get_item_of_holder());

         pitemNew->m_iLevel = pitemRelative->m_iLevel;

         return pitemRelative->_insert(::data::e_relative_replace, pitemNew);

      }

      if (erelative == ::data::e_relative_auto)
      {

         auto erelativeAuto = pitemRelative->get_next_sibling() ? ::data::e_relative_first_child : ::data::e_relative_last_sibling;

         return insert_tree_item(pitemNew, erelativeAuto, pitemRelative, false);

      }

      return pitemRelative->_insert(erelative, pitemNew);

   }


   ::data::tree_item_base * tree_base::insert_item(::item * pitem, ::data::enum_relative erelative, ::data::tree_item_base * pitemRelative, bool bNoUpdate)
   {

      if (!pitemRelative)
      {

         pitemRelative = this;

      }

      if (erelative == ::data::e_relative_replace)
      {

         if (!_contains(pitemRelative))
         {

            return nullptr;

         }

         pitemRelative->set_item_of_holder(pitem);

         return pitemRelative;

      }

      auto pitemNew = create_tree_item();

      if (!pitemNew)
      {

         return nullptr;

      }

      if (!insert_tree_item(pitemNew, erelative, pitemRelative, bNoUpdate))
      {

         return nullptr;

      }

      pitemNew->set_item_of_holder(pitem);

      return pitemNew;

   }


   long long tree_base::query_tree_a()
   {

      return 0;

   }


   void tree_base::on_tree_hook_c()
   {

   }


   void tree_base::on_tree_hook_d()
   {

   }


   void tree_base::on_tree_hook_e()
   {

   }


   void tree_base::on_tree_hook_f()
   {

   }


   long long tree_base::query_tree_b()
   {

      return 0;

   }


   long long tree_base::query_tree_c()
   {

      return 0;

   }


   long long tree_base::query_tree_d()
   {

      return 0;

   }


   long long tree_base::query_tree_e()
   {

      return 0;

   }


   long long tree_base::query_tree_f()
   {

      return 0;

   }


   long long tree_base::query_tree_g()
   {

      return 0;

   }


   void tree_base::on_update_tree()
   {

   }


   void tree_base::update_tree()
   {

      try
      {

         on_tree_item_expand();

         on_update_tree();

      }
      catch (...)
      {

      }

      m_bTreeUpdating = false;

   }


   bool tree_base::_contains(::data::tree_item_base * pitem)
   {

      if (pitem == this)
      {

         return true;

      }

      ::pointer < ::data::tree_item_base > pitemHold;

      for (pitemHold = get_next_in_tree(nullptr); pitemHold; pitemHold = pitemHold->get_next_in_tree(nullptr))
      {

         if (pitemHold.m_p == pitem)
         {

            return true;

         }

      }

      return false;

   }


   void tree_base::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      for_each_sub_tree(::data::sub_tree_procedure(::pointer < ::subparticle >::adopt(new sub_tree_topic(ptopic, phandlercontext))));

   }


   long long tree_base::finalize()
   {

      auto iResult = ::object::finalize();

      set_flag(e_flag_finalized);

      return iResult;

   }


} // namespace data
