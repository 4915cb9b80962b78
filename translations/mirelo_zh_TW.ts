<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>未知的選項「%1」（請參閱 mirelo --help）</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>非預期的引數「%1」（請參閱 mirelo --help）</translation>
    </message>
    <message>
        <source>Usage: mirelo [--data-dir]
Find the pool ball that is shown twice on the board.

  --data-dir  keep the hall of fame (HISCORE.DAT) in $XDG_DATA_HOME/mirelo,
              by default ~/.local/share/mirelo, instead of the current
              directory; a missing one is created, and ~/HISCORE.DAT is
              copied into it once. The desktop menu starts the game so.
  --help      print this help and exit
  --version   print the version and exit
</source>
        <extracomment>What mirelo --help prints. The option names, HISCORE.DAT and the paths stay as they are; keep the lines within 80 columns and the descriptions aligned.</extracomment>
        <translation>用法：mirelo [--data-dir]
找出在盤面上出現兩次的撞球。

  --data-dir  將排行榜（HISCORE.DAT）存放在 $XDG_DATA_HOME/mirelo 中，
              預設為 ~/.local/share/mirelo，而非目前的目錄；目錄不存在
              時會建立它，並將 ~/HISCORE.DAT 複製進去一次。桌面選單
              就是以這種方式啟動遊戲。
  --help      顯示此說明並離開
  --version   顯示版本資訊並離開
</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Invalid filename</source>
        <translation>無效的檔案名稱</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>找不到檔案</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>開啟的檔案過多</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>磁碟已滿</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>檔案存取遭拒</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <extracomment>%1 is the system&apos;s error number.</extracomment>
        <translation>輸入/輸出錯誤 %1</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>讀取超過檔案結尾</translation>
    </message>
    <message>
        <source>The high-score file is in use by another program; try again</source>
        <translation>排行榜檔案正由其他程式使用中；請再試一次</translation>
    </message>
</context>
<context>
    <name>PlayerDataDirectory</name>
    <message>
        <source>cannot use %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>無法使用 %1</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>無法建立 %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>無法讀取 %1</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>無法寫入 %1</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <extracomment>The reason after &quot;cannot open a display:&quot;; the variables&apos; names stay as they are.</extracomment>
        <translation>DISPLAY 與 WAYLAND_DISPLAY 皆未設定</translation>
    </message>
    <message>
        <source>cannot open a display: %1</source>
        <extracomment>%1 is the reason, from this catalogue or from Qt.</extracomment>
        <translation>無法開啟顯示：%1</translation>
    </message>
    <message>
        <source>no data directory: neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <extracomment>The variables&apos; names stay as they are.</extracomment>
        <translation>沒有資料目錄：XDG_DATA_HOME 與 HOME 皆非絕對路徑</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <extracomment>The error box&apos;s text for a failure that carries no message.</extracomment>
        <translation>未知錯誤</translation>
    </message>
</context>
<context>
    <name>TForm</name>
    <message>
        <source>This screen is too small for the whole window: it is shown as small as its text can still be read, and part of it may lie off the screen.</source>
        <extracomment>Shown once when even the smallest readable size of the window is larger than the screen.</extracomment>
        <translation>此螢幕太小，無法容納整個視窗：視窗會以文字仍可閱讀的最小尺寸顯示，其中一部分可能會超出螢幕。</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Hall of fame</source>
        <translation>排行榜</translation>
    </message>
    <message>
        <source>New Highscore! Type your name and click OK.</source>
        <extracomment>Over the name box after a game whose total takes a place; OK is the button beside it.</extracomment>
        <translation>新紀錄！請輸入您的名字並按下「確定」。</translation>
    </message>
    <message>
        <source>Your score: %1</source>
        <extracomment>Above the board after the game; %1 is the final score.</extracomment>
        <translation>您的分數：%1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>新遊戲</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <extracomment>The Pause button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>暫停 (%1)</translation>
    </message>
    <message>
        <source>New game (%1)</source>
        <extracomment>The New game button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>新遊戲 (%1)</translation>
    </message>
    <message>
        <source>Exit (%1)</source>
        <extracomment>The Exit button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>離開 (%1)</translation>
    </message>
    <message>
        <source>Store your name (%1)</source>
        <extracomment>The OK button&apos;s tooltip beside the name box; %1 is its key, named by the desktop.</extracomment>
        <translation>儲存您的名字 (%1)</translation>
    </message>
    <message>
        <source>Total</source>
        <extracomment>Screen readers: the name of the number that shows the game&apos;s total so far.</extracomment>
        <translation>總分</translation>
    </message>
    <message>
        <source>Your score</source>
        <extracomment>Screen readers: the name of the game&apos;s final score.</extracomment>
        <translation>您的分數</translation>
    </message>
    <message>
        <source>Place %1</source>
        <extracomment>Screen readers: the name of a total in the hall of fame; %1 is its place, 1 to 5.</extracomment>
        <translation>第 %1 名</translation>
    </message>
    <message>
        <source>Sound</source>
        <extracomment>Screen readers: the name of the box that switches the sounds on and off.</extracomment>
        <translation>音效</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <extracomment>Screen readers: the name of a turn&apos;s points in the turn column; %1 is the turn, 1 to 15.</extracomment>
        <translation>第 %1 回合</translation>
    </message>
    <message numerus="yes">
        <source>Turn %1: %n points, total %2.</source>
        <extracomment>Screen readers, on T: %1 is the turn (1 to 15), %n the turn&apos;s points left, %2 the total.</extracomment>
        <translation>
            <numerusform>第 %1 回合：%n 分，總分 %2。</numerusform>
        </translation>
    </message>
    <message>
        <source>Ball %1</source>
        <extracomment>Screen readers: a tile&apos;s name after the ball it shows; %1 is the ball&apos;s number, 1 to 15.</extracomment>
        <translation>%1 號球</translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points. Your score: %1.</source>
        <extracomment>Screen readers, on the game&apos;s last hit: %n the hit&apos;s points, %1 the final score.</extracomment>
        <translation>
            <numerusform>命中：%n 分。您的分數：%1。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points, total %1. %2.</source>
        <extracomment>Screen readers, on a hit: %n the hit&apos;s points, %1 the new total, %2 the next ball under the frame (&quot;Ball 3&quot;).</extracomment>
        <translation>
            <numerusform>命中：%n 分，總分 %1。%2。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Miss: %n points left.</source>
        <extracomment>Screen readers, on a wrong click: %n the turn&apos;s points left.</extracomment>
        <translation>
            <numerusform>未命中：剩下 %n 分。</numerusform>
        </translation>
    </message>
    <message>
        <source>Paused. The hall of fame shows.</source>
        <extracomment>Screen readers, when Pause is pressed while the board shows.</extracomment>
        <translation>已暫停。正在顯示排行榜。</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <extracomment>Screen readers, when Pause is pressed again.</extracomment>
        <translation>繼續遊戲。</translation>
    </message>
    <message>
        <source>The hall of fame cannot store the character “%1”.</source>
        <extracomment>Said by the name box when the player types a character that the hall of fame&apos;s file (Windows-1250) cannot hold; %1 is that character.</extracomment>
        <translation>排行榜無法儲存字元「%1」。</translation>
    </message>
</context>
</TS>
