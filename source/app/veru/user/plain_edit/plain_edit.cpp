#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_edit_style.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/user/control/style.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/factory.h"
#include "veru/file/edit_file.h"
#include "veru/file/memory_file.h"
#include "veru/menu/track_popup.h"
#include "veru/message/dispatcher.h"
#include "veru/message/key.h"
#include "veru/payload/payload.h"
#include "veru/platform/text_input_service.h"

#include <algorithm>
#include <cstring>


namespace user
{


   plain_edit::plain_edit()
   {

      m_straLines.set_size(10);

      m_daaCharX.resize(10);

      // No scroll bars for text edits.
      m_pscrolllayoutX->set_enabled(false);

      m_pscrolllayoutY->set_enabled(false);

   }


   plain_edit::~plain_edit()
   {

      m_functionOnAfterChangeText = {};
      m_pcommandCurrent.release();
      m_daaCharX.clear();
      m_ptree.release();
      m_iaLineLength.clear();
      m_iaLineFlags.clear();
      m_iaLineStart.clear();
      m_straLines.clear();
      m_mapTextSubstitution.clear();
      m_pplaineditstyle.release();
      m_ptrackpopup.release();
      m_pmessagekeyLast.release();

   }


   void plain_edit::install_message_routing(::channel * pchannel)
   {

      ::user::scroll_base::install_message_routing(pchannel);

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &plain_edit::on_message_create));

      pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &plain_edit::on_message_destroy));

      pchannel->add_message_handler(::e_message_char, ::message::dispatcher(this, &plain_edit::on_message_char));

      pchannel->add_message_handler(::e_message_key_down, ::message::dispatcher(this, &plain_edit::on_message_key_down));

      pchannel->add_message_handler(::e_message_key_up, ::message::dispatcher(this, &plain_edit::on_message_key_up));

      pchannel->add_message_handler(::e_message_left_button_down, ::message::dispatcher(this, &plain_edit::on_message_left_button_down));

      pchannel->add_message_handler(::e_message_left_button_up, ::message::dispatcher(this, &plain_edit::on_message_left_button_up));

      pchannel->add_message_handler(::e_message_left_button_double_click, ::message::dispatcher(this, &plain_edit::on_message_left_button_double_click));

      pchannel->add_message_handler(::e_message_mouse_move, ::message::dispatcher(this, &plain_edit::on_message_mouse_move));

      pchannel->add_message_handler(::e_message_mouse_leave, ::message::dispatcher(this, &plain_edit::on_message_mouse_leave));

      pchannel->add_message_handler(::e_message_right_button_down, ::message::dispatcher(this, &plain_edit::on_message_right_button_down));

      pchannel->add_message_handler(::e_message_right_button_up, ::message::dispatcher(this, &plain_edit::on_message_right_button_up));

      pchannel->add_message_handler(::e_message_context_menu, ::message::dispatcher(this, &plain_edit::on_message_context_menu));

      install_edit_command_routing(pchannel);

   }


   void plain_edit::on_message_create(::message::message *)
   {

      defer_initialize_text_composition_client();

      if (!m_ptree)
      {

         initialize_own_tree();

         auto pedit = this;

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::user::e_source_initialize;

         queue_edit_call([pedit, actioncontext](::pointer < ::draw2d::graphics > & pgraphics)
         {

            pedit->on_update_text(pgraphics, actioncontext);

         });

      }

   }


   void plain_edit::defer_initialize_text_composition_client()
   {

      auto pfactory = factory_map();

      // Where the platform has no input-method client the control is made without one:
      // asking for it would throw out of every creation.
      if (!pfactory || !pfactory->has_factory_item(::factory::key_of < ::user::text_composition_client >()))
      {

         return;

      }

      initialize_text_composition_client(this, this);

   }


   void plain_edit::initialize_own_tree()
   {

      set_plain_text_tree(::pointer < ::user::plain_text_tree >::adopt(new ::user::plain_text_tree()));

      start_new_baseline(::pointer < ::file::file >::adopt(new ::memory_file()));

      m_ptree->m_iSelBeg = 0;

      m_ptree->m_iSelEnd = 0;

      split_lines();

   }


   void plain_edit::on_message_destroy(::message::message *)
   {

      m_pmessagekeyLast.release();

   }


   bool plain_edit::is_modified()
   {

      return m_ptree && m_ptree->is_modified();

   }


   void plain_edit::set_plain_text_tree(::user::plain_text_tree * ptree)
   {

      ::user::interaction_lock lock(this);

      if (m_ptree && m_ptree->m_pplaineditOwner == this)
      {

         m_ptree->m_pplaineditOwner = nullptr;

      }

      m_ptree = ptree;

      if (m_ptree)
      {

         m_ptree->m_pplaineditOwner = this;

      }

      m_ptreeitemCurrent = m_ptree.m_p;

      m_bOwnTree = m_ptree.m_p != nullptr;

   }


   long long plain_edit::get_text_length()
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptree->m_peditfile)
      {

         return 0;

      }

      return (long long) m_ptree->m_peditfile->m_iSize;

   }


   long long plain_edit::get_line_count()
   {

      return (long long) m_iaLineLength.size();

   }


   std::string plain_edit::read_bytes(long long iBeg, long long iEnd)
   {

      ::user::interaction_lock lock(this);

      if (!m_ptree || !m_ptree->m_peditfile)
      {

         return {};

      }

      // Property paths reach here with any pair: a range outside the text reads nothing.
      auto iLength = get_text_length();

      if (iEnd < 0 || iEnd > iLength)
      {

         iEnd = iLength;

      }

      iBeg = std::clamp < long long >(iBeg, 0, iLength);

      if (iEnd < iBeg)
      {

         std::swap(iBeg, iEnd);

      }

      std::string strBytes((size_t) (iEnd - iBeg), '\0');

      m_ptree->m_peditfile->seek((memsize) iBeg);

      auto iRead = m_ptree->m_peditfile->read(strBytes.data(), (memsize) strBytes.size());

      strBytes.resize((size_t) std::max < memsize >(iRead, 0));

      return strBytes;

   }


   void plain_edit::get_text_range(::string & str, long long iBeg, long long iEnd)
   {

      ::user::interaction_lock lock(this);

      auto strBytes = read_bytes(iBeg, iEnd);

      strBytes.resize(strlen(strBytes.c_str()));

      for (auto & [strKey, strValue] : m_mapTextSubstitution)
      {

         if (strKey.is_empty())
         {

            continue;

         }

         std::string strFind(strKey.c_str());

         std::string strReplace(strValue.c_str());

         for (size_t i = strBytes.find(strFind); i != std::string::npos; i = strBytes.find(strFind, i + strReplace.size()))
         {

            strBytes.replace(i, strFind.size(), strReplace);

         }

      }

      str = ::string(strBytes.data(), (long long) strBytes.size());

   }


   ::string plain_edit::get_text()
   {

      ::string str;

      get_text_range(str, 0, -1);

      return str;

   }


   void plain_edit::get_selection(long long & iBeg, long long & iEnd)
   {

      ::user::interaction_lock lock(this);

      iBeg = m_ptree ? m_ptree->m_iSelBeg : 0;

      iEnd = m_ptree ? m_ptree->m_iSelEnd : 0;

   }


   void plain_edit::set_selection(long long iBeg, long long iEnd, const ::action_context & actioncontext)
   {

      {

         ::user::interaction_lock lock(this);

         if (!m_ptree)
         {

            return;

         }

         m_ptree->m_iSelBeg = iBeg;

         m_ptree->m_iSelEnd = iEnd;

      }

      on_selection_changed(actioncontext);

   }


   ::string plain_edit::get_selected_text()
   {

      long long iBeg = 0;

      long long iEnd = 0;

      get_selection(iBeg, iEnd);

      ::string str;

      get_text_range(str, std::min(iBeg, iEnd), std::max(iBeg, iEnd));

      return str;

   }


   void plain_edit::on_selection_changed(const ::action_context & actioncontext)
   {

      m_bEnsureVisibleCaret = true;

      if (!(actioncontext.m_uFlags & ::user::e_source_user))
      {

         return;

      }

      auto ptextinputservice = get_text_input_service();

      if (!ptextinputservice)
      {

         return;

      }

      long long iBeg = 0;

      long long iEnd = 0;

      get_selection(iBeg, iEnd);

      ptextinputservice->set_selection(iBeg, iEnd);

   }


   namespace
   {


      long long plain_edit_path_integer(const ::data::property_path & path, ::collection::index i, long long iDefault)
      {

         if (i >= path.get_count() || !path[i].is_integer())
         {

            return iDefault;

         }

         return path[i].m_iId;

      }


   } // namespace


   ::payload & plain_edit::get_property(::payload & payloadResult, const ::data::property_path & path)
   {

      switch (plain_edit_path_integer(path, 1, -1))
      {
      case 25:
      {

         ::string str;

         get_text_range(str, plain_edit_path_integer(path, 2, 0), plain_edit_path_integer(path, 3, -1));

         payloadResult = str;

         break;

      }
      case 26:
      case 27:
      {

         long long iBeg = 0;

         long long iEnd = 0;

         get_selection(iBeg, iEnd);

         payloadResult = plain_edit_path_integer(path, 1, -1) == 26 ? iBeg : iEnd;

         break;

      }
      case 30:

         payloadResult = get_text_length();

         break;

      default:

         return ::data::property_container::get_property(payloadResult, path);

      }

      return payloadResult;

   }


   bool plain_edit::set_property(const ::data::property_path & path, const ::payload & payload, const ::action_context * pactioncontext)
   {

      if (plain_edit_path_integer(path, 1, -1) != 25)
      {

         return ::data::property_container::set_property(path, payload, pactioncontext);

      }

      set_text(payload.as_string(), pactioncontext ? *pactioncontext : ::action_context());

      return true;

   }


   long long plain_edit::finalize()
   {

      m_pplaineditstyle.release();

      set_plain_text_tree(nullptr);

      ::user::text_composition_composite::finalize();

      ::data::property_container::finalize();

      return ::user::scroll_base::finalize();

   }


   long long plain_edit::get_control_style_key()
   {

      return m_iControlStyleKey;

   }


   ::rectangle_i32 plain_edit::edit_client_rectangle()
   {

      return get_client_rectangle(::user::e_layout_design);

   }


   void plain_edit::queue_redraw()
   {

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void plain_edit::refresh_plain_edit_style(::draw2d::graphics * pgraphics)
   {

      auto pstyle = get_style();

      if (pstyle)
      {

         pstyle->get_plain_edit_style(m_pplaineditstyle, pgraphics, this);

      }

   }


   void plain_edit::defer_own_plain_edit_style(::draw2d::graphics *)
   {

      if (!m_pplaineditstyle && !get_style())
      {

         auto pplaineditstyle = ::pointer < ::user::plain_edit_style >::adopt(new ::user::plain_edit_style());

         pplaineditstyle->rebuild(nullptr, this);

         m_pplaineditstyle = pplaineditstyle;

      }

   }


} // namespace user
