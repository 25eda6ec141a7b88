#pragma once


#include "veru/channel/channel.h"
#include "veru/signal/manager.h"
#include "veru/task/time.h"
#include "veru/user/interaction/veru_interaction.h"


class thread;
namespace platform { class application; }


namespace user
{


   // The routing part of every full interface element: the base layer's element with its own
   // handler tables and signals. Operations that only the full element implements raise
   // interface_only here; walking the tree, simple commands and tree questions are real.
   class interaction_base :
      virtual public ::veru::user::interaction,
      virtual public ::channel,
      virtual public ::manager
   {
   public:


      // The last time stored by stamp_time_now.
      ::veru::time m_timeStamp;


      interaction_base();
      ~interaction_base() override;


      virtual void on_layout_timer();
      // Places a top-level element for a normal display request.
      virtual void design_window_normal(::enum_display edisplay);
      // Hands a message object to the element's thread.
      virtual void post(::message::message * pmessage);
      virtual void on_set_parent_base(::user::element * pelementParent);
      virtual ::thread * get_thread();
      // The base handles code 5 only, by marking it handled.
      virtual void on_simple_command(::message::message * pmessage);
      virtual ::platform::application * get_app();
      virtual void fill_text(::string & str, long long iOption);
      virtual ::string & fill_text_default(::string & str);
      // Asks the element, from any thread, to do the work of the code on its own thread.
      virtual void post_simple_command(long long iCode, void * p);
      // Hands the topic to the topic handler of the element's item with that id, whatever its
      // index; throws when the element has no such item.
      virtual void call_item_handler(const ::atom & atomItem, ::topic * ptopic, ::handler_context * phandlercontext);

      bool has_command_handler(::message::command * pcommand) override;
      void process_message(::message::message * pmessage) override;

      ::user::interaction_base * as_interaction_base() override;
      using ::veru::user::interaction::send_message;
      // Pre-translated (the tree, then the handler); answers the message's result.
      long long send_message(::message::message * pmessage) override;
      bool is_top_level() override;
      // The next element in tree order that passes takes_focus_on_click, under the window's
      // lock; the walk wraps round through the top element and ends back at the start.
      ::user::element * find_next_in_tree(::user::element * pelementStart, bool bSkipChildren, bool bSkipSiblings, bool bSkipParent) override;
      void stamp_time_now() override;

      // The base layer's redraw on colour topics, then the element's signals.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      long long finalize() override;


   protected:


      // The element's item with the id, in any of its item containers.
      ::item * find_item_with_id(const ::atom & atomItem);
      ::user::element * search_tree(::user::interaction_base * pinteractionStart, bool bSkipChildren, bool bSkipSiblings, bool bSkipParent, bool & bBackAtStart);
      // Tests the candidate, then searches inside it (its children, and its following siblings when asked).
      ::user::element * visit(::user::element * pelement, ::user::interaction_base * pinteractionStart, bool bWithSiblings, bool & bBackAtStart);


   };


} // namespace user
