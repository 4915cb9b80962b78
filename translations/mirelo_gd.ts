<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="gd_GB">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>roghainn neo-aithnichte “%1” (faic mirelo --help)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; (see mirelo --help)</source>
        <extracomment>%1 is what the player typed; the option names stay as they are.</extracomment>
        <translation>argamaid ris nach robh dùil “%1” (faic mirelo --help)</translation>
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
        <translation>Cleachdadh: mirelo [--data-dir]
Lorg am ball billiard a chithear dà thuras air a’ bhòrd.

  --data-dir  cùm na sgòran àrda (HISCORE.DAT) ann an
              $XDG_DATA_HOME/mirelo, ~/.local/share/mirelo a ghnàth,
              seach sa phasgan làithreach; ma tha e a dhìth, thèid a
              chruthachadh, agus thèid lethbhreac de ~/HISCORE.DAT a
              chur ann aon turas. Tòisichidh clàr-taice an deasga an
              geama mar seo.
  --help      seall a’ chobhair seo agus fàg an-seo
  --version   seall an tionndadh agus fàg an-seo
</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Invalid filename</source>
        <translation>Ainm-faidhle mì-dhligheach</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Cha deach am faidhle a lorg</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Tha cus fhaidhlichean fosgailte</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Tha an diosg làn</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Chaidh inntrigeadh dhan fhaidhle a dhiùltadh</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <extracomment>%1 is the system&apos;s error number.</extracomment>
        <translation>Mearachd I/O %1</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Leughadh seachad air deireadh an fhaidhle</translation>
    </message>
    <message>
        <source>The high-score file is in use by another program; try again</source>
        <translation>Tha prògram eile a’ cleachdadh faidhle nan sgòran àrda; feuch ris a-rithist</translation>
    </message>
</context>
<context>
    <name>PlayerDataDirectory</name>
    <message>
        <source>cannot use %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>chan urrainn dhuinn %1 a chleachdadh</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a directory or a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>chan urrainn dhuinn %1 a chruthachadh</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>chan urrainn dhuinn %1 a leughadh</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <extracomment>After mirelo: on the terminal; %1 is a file, the system&apos;s reason follows after a colon.</extracomment>
        <translation>chan urrainn dhuinn %1 a sgrìobhadh</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <extracomment>The reason after &quot;cannot open a display:&quot;; the variables&apos; names stay as they are.</extracomment>
        <translation>cha deach DISPLAY no WAYLAND_DISPLAY a shuidheachadh</translation>
    </message>
    <message>
        <source>cannot open a display: %1</source>
        <extracomment>%1 is the reason, from this catalogue or from Qt.</extracomment>
        <translation>chan urrainn dhuinn uidheam-taisbeanaidh fhosgladh: %1</translation>
    </message>
    <message>
        <source>no data directory: neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <extracomment>The variables&apos; names stay as they are.</extracomment>
        <translation>gun phasgan dàta: chan eil XDG_DATA_HOME no HOME ’na shlighe iomlan</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <extracomment>The error box&apos;s text for a failure that carries no message.</extracomment>
        <translation>Mearachd nach aithne dhuinn</translation>
    </message>
</context>
<context>
    <name>TForm</name>
    <message>
        <source>This screen is too small for the whole window: it is shown as small as its text can still be read, and part of it may lie off the screen.</source>
        <extracomment>Shown once when even the smallest readable size of the window is larger than the screen.</extracomment>
        <translation>Tha an sgrìn seo ro bheag airson na h-uinneige gu lèir: tha i ’ga sealltainn cho beag ’s a ghabhas an teacsa aice a leughadh fhathast, agus dh’fhaoidte gum bi pàirt dhith taobh a-muigh na sgrìn.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Hall of fame</source>
        <translation>Sgòran àrda</translation>
    </message>
    <message>
        <source>New Highscore! Type your name and click OK.</source>
        <extracomment>Over the name box after a game whose total takes a place; OK is the button beside it.</extracomment>
        <translation>Sgòr àrd ùr! Cuir a-steach d’ ainm is briog air OK.</translation>
    </message>
    <message>
        <source>Your score: %1</source>
        <extracomment>Above the board after the game; %1 is the final score.</extracomment>
        <translation>An sgòr agad: %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Stad</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Fàg</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Geama ùr</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <extracomment>The Pause button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Cuir ’na stad (%1)</translation>
    </message>
    <message>
        <source>New game (%1)</source>
        <extracomment>The New game button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Geama ùr (%1)</translation>
    </message>
    <message>
        <source>Exit (%1)</source>
        <extracomment>The Exit button&apos;s tooltip; %1 is its key, named by the desktop.</extracomment>
        <translation>Fàg an-seo (%1)</translation>
    </message>
    <message>
        <source>Store your name (%1)</source>
        <extracomment>The OK button&apos;s tooltip beside the name box; %1 is its key, named by the desktop.</extracomment>
        <translation>Sàbhail d’ ainm (%1)</translation>
    </message>
    <message>
        <source>Total</source>
        <extracomment>Screen readers: the name of the number that shows the game&apos;s total so far.</extracomment>
        <translation>Iomlan</translation>
    </message>
    <message>
        <source>Your score</source>
        <extracomment>Screen readers: the name of the game&apos;s final score.</extracomment>
        <translation>An sgòr agad</translation>
    </message>
    <message>
        <source>Place %1</source>
        <extracomment>Screen readers: the name of a total in the hall of fame; %1 is its place, 1 to 5.</extracomment>
        <translation>Àite %1</translation>
    </message>
    <message>
        <source>Sound</source>
        <extracomment>Screen readers: the name of the box that switches the sounds on and off.</extracomment>
        <translation>Fuaim</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <extracomment>Screen readers: the name of a turn&apos;s points in the turn column; %1 is the turn, 1 to 15.</extracomment>
        <translation>Cuairt %1</translation>
    </message>
    <message numerus="yes">
        <source>Turn %1: %n points, total %2.</source>
        <extracomment>Screen readers, on T: %1 is the turn (1 to 15), %n the turn&apos;s points left, %2 the total.</extracomment>
        <translation>
            <numerusform>Cuairt %1: %n phuing, iomlan %2.</numerusform>
            <numerusform>Cuairt %1: %n phuing, iomlan %2.</numerusform>
            <numerusform>Cuairt %1: %n puingean, iomlan %2.</numerusform>
            <numerusform>Cuairt %1: %n puing, iomlan %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ball %1</source>
        <extracomment>Screen readers: a tile&apos;s name after the ball it shows; %1 is the ball&apos;s number, 1 to 15.</extracomment>
        <translation>Ball %1</translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points. Your score: %1.</source>
        <extracomment>Screen readers, on the game&apos;s last hit: %n the hit&apos;s points, %1 the final score.</extracomment>
        <translation>
            <numerusform>Amas: %n phuing. An sgòr agad: %1.</numerusform>
            <numerusform>Amas: %n phuing. An sgòr agad: %1.</numerusform>
            <numerusform>Amas: %n puingean. An sgòr agad: %1.</numerusform>
            <numerusform>Amas: %n puing. An sgòr agad: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit: %n points, total %1. %2.</source>
        <extracomment>Screen readers, on a hit: %n the hit&apos;s points, %1 the new total, %2 the next ball under the frame (&quot;Ball 3&quot;).</extracomment>
        <translation>
            <numerusform>Amas: %n phuing, iomlan %1. %2.</numerusform>
            <numerusform>Amas: %n phuing, iomlan %1. %2.</numerusform>
            <numerusform>Amas: %n puingean, iomlan %1. %2.</numerusform>
            <numerusform>Amas: %n puing, iomlan %1. %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Miss: %n points left.</source>
        <extracomment>Screen readers, on a wrong click: %n the turn&apos;s points left.</extracomment>
        <translation>
            <numerusform>Iomrall: %n phuing air fhàgail.</numerusform>
            <numerusform>Iomrall: %n phuing air fhàgail.</numerusform>
            <numerusform>Iomrall: %n puingean air fhàgail.</numerusform>
            <numerusform>Iomrall: %n puing air fhàgail.</numerusform>
        </translation>
    </message>
    <message>
        <source>Paused. The hall of fame shows.</source>
        <extracomment>Screen readers, when Pause is pressed while the board shows.</extracomment>
        <translation>’Na stad. Tha na sgòran àrda ’gan sealltainn.</translation>
    </message>
    <message>
        <source>Playing on.</source>
        <extracomment>Screen readers, when Pause is pressed again.</extracomment>
        <translation>A’ cumail a’ dol.</translation>
    </message>
    <message>
        <source>The hall of fame cannot store the character “%1”.</source>
        <extracomment>Said by the name box when the player types a character that the hall of fame&apos;s file (Windows-1250) cannot hold; %1 is that character.</extracomment>
        <translation>Chan urrainn dha na sgòran àrda an caractar “%1” a stòradh.</translation>
    </message>
</context>
</TS>
