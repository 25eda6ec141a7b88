#pragma once


#include "veru/property/property_container.h"
#include "veru/task/time.h"
#include "veru/function/callable_function.h"
#include "veru/function/function.h"
#include "veru/message/action_context.h"
#include "veru/string_array/string_array.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/control/scroll_base.h"
#include "veru/user/plain_edit/text_composition_composite.h"

#include <map>
#include <string>
#include <vector>


class payload;
namespace color { class color; }
namespace data { class tree_item_base; }
namespace file { class edit_item_base; class file; class insert_item; class delete_item; }
namespace menu { class track_popup; }
namespace message { class key; }
namespace platform { class text_input_service; }


namespace user
{


   class plain_edit_style;
   class plain_text_command;
   class plain_text_tree;


   // Line-end kinds of the line index: the low two bits are the terminator's length.
   enum enum_line_end : int
   {
      e_line_end_none = 0,
      e_line_end_cr = 33,
      e_line_end_lf = 65,
      e_line_end_cr_lf = 98,
   };


   // Sources of an action context as the edit control sets them.
   enum enum_plain_edit_source : unsigned long long
   {
      e_source_paste_notification = 0x200,
      e_source_sync = 0x400,
      e_source_initialize = 0x10000,
      e_source_user = 0x100000,
   };


   // The control's timers: the caret check, and the delay and the steps of the drag scroll.
   enum enum_plain_edit_timer : unsigned long long
   {
      e_timer_drag_delay = 10003,
      e_timer_drag_scroll = 10004,
      e_timer_caret_check = 10039,
   };


   // The framework's own edit control for UTF-8 text. Its text and selection live in an
   // undo tree over an edit file; everything that measures text runs in graphics calls on
   // the window's graphics thread.
   class plain_edit :
      virtual public ::user::scroll_base,
      virtual public ::user::text_composition_composite,
      virtual public ::data::property_container
   {
   public:


      ::veru::time m_timeLastDraw;
      ::pointer < ::message::key > m_pmessagekeyLast;
      ::pointer < ::menu::track_popup > m_ptrackpopup;
      bool m_bEnsureVisibleCaret = false;
      bool m_bHasFocus = false;
      ::string m_strEmptyText;
      ::pointer < ::user::plain_edit_style > m_pplaineditstyle;
      bool m_bNeedLayout = false;
      unsigned int m_iBatchEditNesting = 0;
      long long m_iSelBegLine = -1;
      int m_iSelBegColumn = -1;
      long long m_iSelEndLine = -1;
      int m_iSelEndColumn = -1;
      unsigned int m_iTabWidth = 3;
      bool m_bLayoutAllLines = false;
      long long m_iLineStart = 0;
      long long m_iLineEnd = 0;
      long long m_iLineOffset = 0;
      long long m_iVisibleLineCount = 0;
      std::map < ::string, ::string > m_mapTextSubstitution;
      bool m_bPassword = false;
      bool m_bSubmitOnPaste = false;
      bool m_bNewFocusSelectAll = false;
      ::veru::time m_timeNewFocus;
      long long m_iPendingSelBeg = -1;
      long long m_iPendingSelEnd = -1;
      long long m_iPendingColumn = -1;
      bool m_bRButtonDown = false;
      ::string_array m_straLines;
      double m_dLayoutScrollY = -1.0;
      long long m_iViewOffset = 0;
      long long m_iViewSize = 0;
      double m_dLineHeight = 0.0;
      long long m_iCaretColumn = -1;
      int m_iColumnX = -1;
      bool m_bMultiLine = false;
      bool m_bSubmitOnEnter = false;
      bool m_bReadOnly = false;
      ::point_i32 m_pointLastExtend;
      // The host point of the last mouse move the window delivered, for the drag scroll.
      ::point_i32 m_pointLastMouseHost;
      std::vector < long long > m_iaLineLength;
      std::vector < long long > m_iaLineFlags;
      std::vector < long long > m_iaLineStart;
      bool m_bOwnTree = false;
      ::pointer < ::user::plain_text_tree > m_ptree;
      ::data::tree_item_base * m_ptreeitemCurrent = nullptr;
      std::vector < std::vector < double > > m_daaCharX;
      ::pointer < ::file::insert_item > m_pinsertCurrent;
      // The pass's context while an undo or redo that waited in the queue runs: its line-index
      // repairs then follow it at once, ahead of the calls queued after it.
      ::pointer < ::draw2d::graphics > * m_ppgraphicsQueuedStep = nullptr;
      // The insert item holding the open composition; empty when none is open.
      ::pointer < ::file::insert_item > m_pitemComposing;
      ::pointer < ::user::plain_text_command > m_pcommandCurrent;
      bool m_bSubstituteText = false;
      bool m_bLastCaretOn = false;
      ::veru::time m_durationCaretPeriod{ 1, 0 };
      ::function < void(::user::plain_edit *, const ::action_context &) > m_functionOnAfterChangeText;
      // Elements with the same key share one set of drawing objects per style.
      long long m_iControlStyleKey = 3;


      plain_edit();
      ~plain_edit() override;


      void install_message_routing(::channel * pchannel) override;
      void on_message_create(::message::message * pmessage);
      void on_message_destroy(::message::message * pmessage);

      virtual bool is_modified();
      virtual void set_plain_text_tree(::user::plain_text_tree * ptree);
      // The control's own tree, text file and empty selection, as its creation makes them.
      void defer_initialize_text_composition_client();
      virtual void initialize_own_tree();

      // Text access.
      virtual long long get_text_length();
      virtual long long get_line_count();
      // The bytes [iBeg, iEnd) (iEnd < 0: to the end), clamped into the text and ordered,
      // up to the first NUL, with the substitution keys replaced by their values.
      virtual void get_text_range(::string & str, long long iBeg, long long iEnd);
      virtual ::string get_text();
      virtual void get_selection(long long & iBeg, long long & iEnd);
      virtual void set_selection(long long iBeg, long long iEnd, const ::action_context & actioncontext);
      virtual ::string get_selected_text();
      virtual void on_selection_changed(const ::action_context & actioncontext);
      // Keys 25 (text, with begin and end elements), 26 and 27 (selection ends), 30 (length).
      ::payload & get_property(::payload & payloadResult, const ::data::property_path & path) override;
      bool set_property(const ::data::property_path & path, const ::payload & payload, const ::action_context * pactioncontext) override;

      // Line index.
      virtual void split_lines();
      virtual void update_line_starts(long long iLine, long long iStart);
      virtual void measure_line(long long iLine);
      virtual void on_lines_removed(::pointer < ::draw2d::graphics > & pgraphics, const char * pszBegin, const char * pszEnd, long long iPosition, long long & iFirstLine, long long & iLastLine);
      virtual void on_lines_inserted(::pointer < ::draw2d::graphics > & pgraphics, const char * pszBegin, const char * pszEnd, long long iPosition, long long & iFirstLine, long long & iLastLine);

      // Layout and scrolling.
      virtual void on_layout(::pointer < ::draw2d::graphics > & pgraphics, long long iLine);
      virtual void layout_lines(::pointer < ::draw2d::graphics > & pgraphics, long long iFirst, long long iLast);
      virtual void on_layout_lines(::pointer < ::draw2d::graphics > & pgraphics);
      // The framework's layout topic (0x100039) rebuilds the line index for a fresh layout.
      virtual void on_relayout_topic(long long iTopic);
      virtual void ensure_line_visible(::pointer < ::draw2d::graphics > & pgraphics, long long iLine);
      virtual void ensure_index_visible(::pointer < ::draw2d::graphics > & pgraphics, long long iIndex);
      virtual void ensure_caret_visible_and_keep_column(::pointer < ::draw2d::graphics > & pgraphics);
      virtual void defer_ensure_caret_visible(::pointer < ::draw2d::graphics > & pgraphics);
      virtual long long get_index_column(long long iIndex);
      virtual long long get_index_x(::pointer < ::draw2d::graphics > & pgraphics, long long iIndex, double & x);
      virtual long long get_index_line(long long iIndex);
      virtual long long get_index_line_and_x(::pointer < ::draw2d::graphics > & pgraphics, long long iIndex, double & x);
      virtual long long get_line_column_index(::pointer < ::draw2d::graphics > & pgraphics, long long iLine, long long iColumn);
      virtual long long get_index_line_by_start(long long iIndex);
      virtual double get_line_prefix_x(::pointer < ::draw2d::graphics > & pgraphics, long long iLine, long long n);
      // Clamped on the way in.
      void set_scroll_offset(double dx, double dy, ::user::enum_layout elayout) override;
      // Each axis to its range, never before its start; a single-line control does not
      // scroll vertically.
      void constrain_scroll_offset(double & dx, double & dy, ::user::enum_layout elayout) override;
      double scroll_x();
      double scroll_y();
      virtual ::string get_line_text(long long iLine);
      virtual ::rectangle_i32 edit_client_rectangle();

      // Undo history.
      virtual void begin_command_group();
      virtual void end_command_group();
      virtual void cancel_command_group();
      void record_command(::user::plain_text_command * pcommand);
      virtual bool _undo_step();
      bool can_redo();
      // The item redo steps to from the current one: its first child, else its next sibling;
      // none when that one was discarded.
      ::data::tree_item_base * redo_target();
      virtual bool _redo_step();
      // Undo and redo end the typing run.
      void end_typing_run();
      virtual bool edit_undo();
      virtual bool edit_redo();
      virtual ::pointer < ::user::plain_text_command > create_command();
      virtual void _on_undo_edit_item(::file::edit_item_base * pedititem);
      virtual void _on_redo_edit_item(::file::edit_item_base * pedititem);
      virtual void _on_undo_insert(::file::insert_item * pinsertitem);
      virtual void _on_undo_delete(::file::delete_item * pdeleteitem);
      virtual void _on_redo_insert(::file::insert_item * pinsertitem);
      virtual void _on_redo_delete(::file::delete_item * pdeleteitem);

      // Deletion.
      virtual void _001DeleteSel(bool bBackspace, const ::action_context & actioncontext);
      virtual void plain_edit_on_delete(::pointer < ::draw2d::graphics > & pgraphics, bool bBackspace);
      virtual bool _delete_selection(::pointer < ::draw2d::graphics > & pgraphics, long long & iBeg, long long & iEnd, bool bBackspace);
      virtual void on_before_change_text();

      // Setting text and change notifications.
      virtual void set_text(const ::string & strText, const ::action_context & actioncontext);
      virtual void set_text_and_selection(const ::string & strText, long long iSelBeg, long long iSelEnd, const ::action_context & actioncontext);
      virtual void set_edit_file(::file::file * pfile);
      virtual bool replace_selection(const ::string & strText, bool & bRemovedLineBreak, long long & iLine);
      // The selection replaced, then the layout brought up to date at once with a graphics
      // context of the control's own, on the calling thread.
      virtual void paste_text(const ::string & strText);
      // After a change from the line (or of any extent when bFull): selection, layout and
      // notifications.
      virtual void update_from_line(::pointer < ::draw2d::graphics > & pgraphics, bool bFull, long long iLine);
      virtual ::payload get_text_payload();
      virtual void on_update_text(::pointer < ::draw2d::graphics > & pgraphics, const ::action_context & actioncontext);
      virtual void on_after_change_text(::pointer < ::draw2d::graphics > & pgraphics, const ::action_context & actioncontext);
      // The data update topic (0x100025): the control reads its text again; other topics go
      // to the interaction.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
      virtual bool handle_update_topic(long long iTopic);
      virtual void queue_selection_synchronization();

      // Keyboard and navigation.
      void on_message_key_down(::message::message * pmessage);
      void on_message_key_up(::message::message * pmessage);
      void _001OnMessageKey(::message::message * pmessage);
      virtual void home_end_step(::pointer < ::draw2d::graphics > & pgraphics, bool bHome, bool bControl, bool bShift);
      virtual void remember_column_step(::pointer < ::draw2d::graphics > & pgraphics);
      // Up, Down (one line) or Page Up, Page Down (a client height of lines) at the kept x.
      virtual void vertical_step(::pointer < ::draw2d::graphics > & pgraphics, bool bPage, bool bDown, bool bShift);
      // The byte offset that a pixel x (client coordinates) points to in the line.
      virtual long long get_line_x_index(::pointer < ::draw2d::graphics > & pgraphics, long long iLine, double x);

      // Mouse and selection: the handlers keep the bookkeeping, the hit tests run in graphics
      // calls.
      void on_message_left_button_down(::message::message * pmessage);
      void on_message_left_button_up(::message::message * pmessage);
      void on_message_left_button_double_click(::message::message * pmessage);
      void on_message_mouse_move(::message::message * pmessage);
      void on_message_mouse_leave(::message::message * pmessage);
      void on_message_right_button_down(::message::message * pmessage);
      void on_message_right_button_up(::message::message * pmessage);
      virtual bool is_mouse_enabled();
      // Whether the pointer shows the text cursor over the control.
      virtual bool is_edit_enabled();
      bool accepts_text_input() override;
      int text_input_kind() override;
      // A press gives the control the focus before its own handler reads the select-all.
      bool takes_focus_on_click() override;
      // A host point: the selection end follows it when it moved.
      virtual void on_drag_point(const ::point_i32 & pointHost);
      // A client point.
      virtual void _extend_selection_end(const ::point_i32 & point);
      // The byte index under a client point.
      virtual long long char_index_from_point(::pointer < ::draw2d::graphics > & pgraphics, const ::point_i32 & point);
      virtual long long char_index_from_x(::pointer < ::draw2d::graphics > & pgraphics, int x, long long iLine);
      virtual long long char_index_from_line_and_x(::pointer < ::draw2d::graphics > & pgraphics, long long iLine, int x);

      // Drawing: background, placeholder, and per laid-out line the selection band, the text
      // runs and the caret.
      void _001OnDraw(::draw2d::graphics * pgraphics) override;
      // A colour for the whole line; none here.
      virtual bool get_line_color(::color::color & color, const ::string & strLine);

      // The clipboard: a password is never copied; a paste is a new undo step of the user's.
      virtual void clipboard_copy();
      virtual void clipboard_cut(const ::action_context & actioncontext);
      virtual void clipboard_paste();
      // The context menu of the edit commands, one at a time, through the context's popup-menu
      // service.
      void on_message_context_menu(::message::message * pmessage);
      // The cut, copy, paste and delete commands and their update handlers.
      void install_edit_command_routing(::channel * pchannel);
      void on_update_edit_cut_or_copy(::message::message * pmessage);
      void on_edit_cut(::message::message * pmessage);
      void on_edit_copy(::message::message * pmessage);
      void on_update_edit_paste(::message::message * pmessage);
      void on_edit_paste(::message::message * pmessage);
      // 1 while there is a selection to delete, else 4.
      void get_edit_delete_state(long long & iValue) override;
      bool on_edit_delete(const ::action_context & actioncontext) override;

      // Character input and insertion.
      virtual void on_message_char(::message::message * pmessage);
      // A window hands its host the typed character: it arrives as a character message.
      bool on_message_character(unsigned int uCharacter) override;
      // Queued for the graphics thread; a read-only control refuses what the user typed.
      void insert_text(const ::string & strText, bool bNewStep, const ::action_context & actioncontext) override;
      virtual void _insert_text(::pointer < ::draw2d::graphics > & pgraphics, const ::string & strText, bool bNewStep);

      // Composition: the composed text lives in the edit file as one insert item, replaced in
      // place while the input method composes, so the whole composition is one undo step.
      // Input-connection positions count UTF-16 units of the whole text.
      void on_text_composition(const ::string & strText) override;
      virtual void on_text_commit(const ::string & strText);
      using ::user::element::clear_text_composition;
      virtual void clear_text_composition();
      void cancel_text_composition() override;
      // The composing item is let go; what it holds stays as typed.
      void on_text_composition_done() override;
      virtual ::string get_composing_text();
      virtual bool InputConnectionBeginBatchEdit();
      virtual bool InputConnectionEndBatchEdit();
      virtual bool InputConnectionCommitText(const ::string & strText, long long iNewCursorPosition, bool b);
      virtual bool InputConnectionDeleteSurroundingText(long long iBefore, long long iAfter, bool b);
      virtual bool InputConnectionSetComposingText(const ::string & strText, long long iNewCursorPosition, bool b);
      virtual bool InputConnectionSetComposingRegion(long long iStart, long long iEnd, bool b);
      virtual bool InputConnectionSetSelection(long long iStart, long long iEnd);
      virtual bool InputConnectionFinishComposingText(bool b);
      virtual void delete_surrounding_text(::pointer < ::draw2d::graphics > & pgraphics, long long iBefore, long long iAfter);
      // The composition range is the composing item's, else the selection.
      virtual void get_selection_and_composition(long long & iSelBeg, long long & iSelEnd, long long & iComposeBeg, long long & iComposeEnd);
      // Where the input method puts its candidate window: the caret's line, in screen pixels.
      virtual void get_caret_screen_rectangle(::rectangle_i32 & rectangle);
      long long get_control_style_key() override;
      // The early teardown: the style, the tree and the input-method client go.
      long long finalize() override;

      // Focus, caret and timers.
      void on_set_keyboard_focus() override;
      void on_kill_keyboard_focus() override;
      void on_timer(::timer * ptimer) override;
      // Visible during the first half of every period counted from the last activity stamp.
      virtual bool is_caret_on();
      // The select-all of the last focus gain while it is younger than 0.3 s.
      virtual bool is_new_focus_select_all();
      // Shown, in a chain of shown parents.
      virtual bool keyboard_focus_is_focusable();


   protected:


      void queue_redraw();
      // Whether the session's key state holds the key (or one of the keys of a set) down.
      bool is_pressed(::user::enum_key ekey);
      // Delivered to the listeners; true when one handled it.
      bool deliver_key_topic(long long iId, ::message::key * pkey, unsigned long long uSource, bool & bDefaultAllowed);
      // The shortcuts and the keys decided before the lock: true when the key is done.
      bool key_first_stage(::message::key * pkey);
      void key_second_stage(::message::key * pkey);
      // Left or Right by one whole character; without Shift a selection only collapses.
      void move_caret_by_character(bool bRight, bool bShift);
      template < typename CALLABLE >
      void queue_edit_call(CALLABLE callable)
      {

         queue_graphics_call(::function_of < void(::pointer < ::draw2d::graphics > &) >(std::move(callable)));

      }
      // Whether edits queued earlier still wait for the frame: a direct edit made now would
      // run before them.
      bool has_queued_edit_calls();
      // An undo or redo step run from the queue with the pass's context.
      bool run_queued_step(::pointer < ::draw2d::graphics > & pgraphics, bool (plain_edit::* pstep)());
      // The stored bytes [iBeg, iEnd) (iEnd < 0: to the end), clamped into the text and
      // ordered: substitution keys stay keys and NUL bytes stay in.
      std::string read_bytes(long long iBeg, long long iEnd);
      // The edit file's undo and redo items as line-index repairs on the graphics thread.
      void queue_line_index_repair(::file::edit_item_base * pedititem, bool bInserted);
      // The edit file now holds a new text that no undo step may reach past.
      void start_new_baseline(::pointer < ::file::file > pfile);
      // The same over a new memory file holding the text.
      void start_new_baseline(const ::string & strText);
      ::string substitute_text(const ::string & strText);
      // The whole text replaced; the selection set with it when one is given (any value, -1
      // and below included: the update clamps it).
      void replace_whole_text(const ::string & strText, const long long * piSelection, const ::action_context & actioncontext);
      // Every base64 payload of a data address in the text replaced by a key of its own in
      // the substitution map; the map keeps its earlier keys.
      ::string pack_data_payloads(const ::string & strText, const std::string & strAround);
      // Both ends into [0, text length].
      void clamp_selection_into_text();
      // The system's, when it has one.
      ::platform::text_input_service * get_text_input_service();
      // A host point in client coordinates of the view: the control scrolls its text itself.
      ::point_i32 view_point(const ::point_i32 & pointHost);
      // The composition steps on the graphics thread.
      void composition_caret_step(::pointer < ::draw2d::graphics > & pgraphics, long long iPosition);
      void set_composing_step(::pointer < ::draw2d::graphics > & pgraphics, const ::string & strText, long long iNewCursorPosition);
      void set_composing_region_step(long long iStart, long long iEnd);
      void finish_composing_step();
      // The composing item's data replaced; its end, or -1 without one.
      long long replace_composing_text(const ::string & strText);
      // One step towards the side of the client rectangle the drag went past, then the
      // selection end follows the pointer.
      void drag_scroll_step();
      void refresh_plain_edit_style(::draw2d::graphics * pgraphics);
      // Without a style the drawing objects are the control's own, from its colours.
      void defer_own_plain_edit_style(::draw2d::graphics * pgraphics);
      ::color::color style_color(::user::style_base * pstyle, long long iElement, int iState);
      long long line_end_of(long long iLine);
      // Of the text the index describes: whether the byte before iPosition is a CR, and
      // whether the byte at it is an LF.
      bool is_cr_before(long long iPosition);
      bool is_lf_at(long long iPosition);
      // Lines iFirstLine to iLastLine split again, with [iPosition, iPosition + iRemoved)
      // replaced by the bytes; the lines they now are go out in iFirstLine and iLastLine.
      void resplit_lines(long long iPosition, long long iRemoved, const char * pszBegin, const char * pszEnd, long long & iFirstLine, long long & iLastLine);
      // The measured x of lines iFirstLine to iLastLine, which an edit made into iCount lines,
      // dropped: the lines after them keep theirs.
      void replace_lines_x(long long iFirstLine, long long iLastLine, long long iCount);


   };


} // namespace user
